// floor_frame.cpp: the clear and the flat quad of floor_frame.h. The quad's corners come from
// the vertex's number, so it needs no buffer.
// Depends on: floor_frame.h, gl_program.h.
#include "render/floor_frame.h"

#include <vector>

#include "render/gl_program.h"

namespace render {
namespace {

// Draws one flat quad over a cleared picture and counts the pixels that took its colour. Init must
// succeed before Draw, and the count then reads the framebuffer that Draw filled. Draw puts back
// the program and vertex array it found, but not the viewport, blend or depth state.
const char* kVertex = R"(#version 300 es
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
  gl_Position = vec4(corner, 0.5, 1.0);
}
)";

const char* kFragment = R"(#version 300 es
precision mediump float;
uniform vec4 colour;
out vec4 fragColour;
void main() { fragColour = colour; }
)";

}  // namespace

FloorFrame::~FloorFrame() {
  if (program_) glDeleteProgram(program_);
  if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
}

bool FloorFrame::Init(std::string& error) {
  program_ = StartProgram(kVertex, kFragment);
  // On failure program_ is already 0, so the destructor has no program to delete.
  if (!FinishProgram(program_, error)) return false;
  glGenVertexArrays(1, &vertexArray_);
  GLint before = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &before);
  // glUniform4f sets the program in use, so this one is bound for the call and the earlier one put
  // back.
  glUseProgram(program_);
  glUniform4f(glGetUniformLocation(program_, "colour"), kColour[0] / 255.0f, kColour[1] / 255.0f, kColour[2] / 255.0f,
              1.0f);
  glUseProgram(static_cast<GLuint>(before));
  return true;
}

void FloorFrame::Draw(int width, int height) {
  GLint program = 0, vertexArray = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &program);
  glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray);
  glViewport(0, 0, width, height);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  // The depth clear obeys the depth mask, so writing must be on before glClear, or old depths
  // could reject the quad.
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LESS);
  glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glUseProgram(program_);
  glBindVertexArray(vertexArray_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(static_cast<GLuint>(vertexArray));
  glUseProgram(static_cast<GLuint>(program));
  glDisable(GL_DEPTH_TEST);
}

long FloorFrame::PixelsOfTheFloor(int width, int height) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  long count = 0;
  // The comparison is exact, and the clear's grey of 0.1 cannot match, so uncovered pixels are not
  // counted.
  for (std::size_t i = 0; i < pixels.size(); i += 4)
    if (pixels[i] == kColour[0] && pixels[i + 1] == kColour[1] && pixels[i + 2] == kColour[2]) ++count;
  return count;
}

}  // namespace render
