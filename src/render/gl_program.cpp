// gl_program.cpp: shader compilation and linking for gl_program.h.
// Depends on: gl_program.h.
#include "render/gl_program.h"

#include <initializer_list>
#include <utility>

namespace render {

GLuint StartProgram(const char* vertex, const char* fragment) {
  const GLuint program = glCreateProgram();
  for (auto [kind, source] : {std::pair{GL_VERTEX_SHADER, vertex}, std::pair{GL_FRAGMENT_SHADER, fragment}}) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    glAttachShader(program, shader);
    glDeleteShader(shader);  // kept while attached, for FinishProgram's questions
  }
  glLinkProgram(program);
  return program;
}

bool FinishProgram(GLuint& program, std::string& error) {
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok) return true;
  // A shader that did not compile says why; otherwise the linker does.
  char log[1024] = {};
  GLuint shaders[2] = {};
  GLsizei count = 0;
  glGetAttachedShaders(program, 2, &count, shaders);
  std::string why;
  for (GLsizei i = 0; i < count && why.empty(); ++i) {
    glGetShaderiv(shaders[i], GL_COMPILE_STATUS, &ok);
    if (ok) continue;
    glGetShaderInfoLog(shaders[i], sizeof log, nullptr, log);
    why = std::string("shader: ") + log;
  }
  if (why.empty()) {
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    why = std::string("program: ") + log;
  }
  error = why;
  glDeleteProgram(program);
  program = 0;
  return false;
}

}  // namespace render
