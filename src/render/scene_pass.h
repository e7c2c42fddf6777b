// scene_pass.h: the 3D part of the picture: every shown collider as a flat-shaded solid under
// one sun, with the level's fog, seen through the main camera (left-handed, as the world is).
// Depends on: engine, physics (colliders), OpenGL ES 3.0 (a current context).
#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <vector>

#include "engine/engine.h"

namespace render {

class ScenePass {
 public:
  ScenePass() = default;
  ~ScenePass();
  ScenePass(const ScenePass&) = delete;
  ScenePass& operator=(const ScenePass&) = delete;

  bool Init(std::string& error);
  // Draws over whatever the bound framebuffer holds (the sky), with its own depth.
  void Draw(engine::Engine& engine, int width, int height);

 private:
  struct Vertex {
    engine::Vec3 position, normal;
    engine::Vec4 color;
  };
  GLuint program_ = 0, vao_ = 0, vbo_ = 0;
  std::vector<Vertex> vertices_;
};

}  // namespace render
