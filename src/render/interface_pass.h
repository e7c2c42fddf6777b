// interface_pass.h: the flat part of the picture: the sky behind the scene and, over the
// scene, every shown widget of the interface with its text, placed by engine/screen_layout.h
// so that a button is drawn where the hosts hit-test it.
// Depends on: engine, text_atlas.h, OpenGL ES 3.0 (a current context).
#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "render/text_atlas.h"

namespace render {

inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class InterfacePass {
 public:
  InterfacePass() = default;
  ~InterfacePass();
  InterfacePass(const InterfacePass&) = delete;
  InterfacePass& operator=(const InterfacePass&) = delete;

  // A missing font only costs the text.
  bool Init(std::string& error, const std::string& fontPath);
  void DrawSky(engine::Engine& engine, int width, int height);
  void DrawWidgets(engine::Engine& engine, int width, int height);

 private:
  struct Vertex {
    engine::Vec2 position, uv;
    engine::Vec4 color;
    float textured;
  };
  void Flush(int width, int height);
  void Quad(engine::Vec2 p0, engine::Vec2 p1, engine::Vec4 bottom, engine::Vec4 top,
            engine::Vec2 uv0 = engine::Vec2(0.0f), engine::Vec2 uv1 = engine::Vec2(0.0f), bool textured = false);

  GLuint program_ = 0, vao_ = 0, vbo_ = 0;
  std::vector<Vertex> vertices_;
  TextAtlas font_;
};

}  // namespace render
