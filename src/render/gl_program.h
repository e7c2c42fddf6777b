// gl_program.h: building a shader program from GLSL ES 3.00 sources, in two steps: a driver
// that builds programs in the background (the browser's graphics process does) builds them
// all while the game goes on with its own start, and nothing waits for one until it is needed.
// Depends on: OpenGL ES 3.0 (a current context).
#pragma once

#include <GLES3/gl3.h>

#include <string>

namespace render {

// Compiles and links a program without asking how it went.
GLuint StartProgram(const char* vertexSource, const char* fragmentSource);
// Waits for a started program: true when it linked, else false with the compiler's or linker's
// complaint in `error`, and the program deleted and set to 0.
bool FinishProgram(GLuint& program, std::string& error);

}  // namespace render
