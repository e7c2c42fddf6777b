// floor_frame.h: the least a frame can cost on this context and framebuffer: a clear of colour
// and depth and one opaque quad over the whole picture, in one flat colour. The render
// benchmark times it beside the game's frames, so that they read as a ratio to it.
// Depends on: OpenGL ES 3.0 (a current context), gl_program.h.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <string>

namespace render {

class FloorFrame {
 public:
  // The quad's colour, as it reads back from an 8-bit framebuffer.
  static constexpr std::uint8_t kColour[4] = {200, 150, 90, 255};

  FloorFrame() = default;
  ~FloorFrame();
  FloorFrame(const FloorFrame&) = delete;
  FloorFrame& operator=(const FloorFrame&) = delete;

  bool Init(std::string& error);
  // Into the framebuffer bound now; the program and vertex array bound before are bound again.
  void Draw(int width, int height);
  // How many of the picture's pixels hold the quad's colour (read back: the whole picture
  // when the floor is what it claims).
  static long PixelsOfTheFloor(int width, int height);

 private:
  GLuint program_ = 0;
  GLuint vertexArray_ = 0;
};

}  // namespace render
