// gl_program.h: building a shader program from GLSL ES 3.00 sources.
// Depends on: OpenGL ES 3.0 (a current context).
#pragma once

#include <GLES3/gl3.h>

#include <string>

namespace render {

// The linked program, or 0 with the compiler's or linker's complaint in `error`.
GLuint LinkProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace render
