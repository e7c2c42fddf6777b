// stb_impl.cpp: the one place the single-header font and image-writing libraries are compiled.
// Depends on: stb_truetype.h, stb_image_write.h (the system's stb package).
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
