// renderer.h: the picture of one engine state: sky, the colliders of the scene as flat-shaded
// solids under one sun, fog, then the interface widgets and their text. It only reads the
// engine; nothing in the game knows it exists.
// Depends on: engine, physics (colliders), OpenGL ES 3.0 (a current context), text_atlas.h.
#pragma once

#include <GLES3/gl3.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "render/text_atlas.h"

namespace render {

class Renderer {
 public:
  Renderer();
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Needs the context current. False (with the reason) when the shaders do not build; a
  // missing font only costs the text.
  bool Init(std::string& error);
  // Draws into the bound framebuffer of `width` x `height` pixels.
  void Draw(engine::Engine& engine, int width, int height);

 private:
  struct SceneVertex {
    engine::Vec3 position, normal;
    engine::Vec4 color;
  };
  struct FlatVertex {
    engine::Vec2 position, uv;
    engine::Vec4 color;
    float textured;
  };
  void DrawScene(engine::Engine& engine, int width, int height);
  void DrawInterface(engine::Engine& engine, int width, int height);
  void FlushFlat(int width, int height);
  void FlatQuad(engine::Vec2 p0, engine::Vec2 p1, engine::Vec4 bottom, engine::Vec4 top,
                engine::Vec2 uv0 = engine::Vec2(0.0f), engine::Vec2 uv1 = engine::Vec2(0.0f),
                bool textured = false);

  GLuint sceneProgram_ = 0, flatProgram_ = 0;
  GLuint sceneVao_ = 0, sceneVbo_ = 0, flatVao_ = 0, flatVbo_ = 0;
  std::vector<SceneVertex> scene_;
  std::vector<FlatVertex> flat_;
  TextAtlas font_;
};

}  // namespace render
