// stb_image_impl.cpp: the one place the screenshot checker's image reader is compiled.
// Depends on: stb_image.h (the system's stb package).
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
