// scene_pass.h: the 3D part of the picture: the sky, then every shown object as its low-poly
// model under one warm sun, with blob shadows, the cast posed from their animation
// parameters, gold sparkles and the level's fog, seen through the main camera (left-handed,
// as the world is). Meshes are built once; each frame fills one instance buffer and draws
// each mesh once, instanced.
// Depends on: engine, models.h, figures.h, scene_memory.h, OpenGL ES 3.0 (a current context).
#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "render/figures.h"
#include "render/models.h"
#include "render/scene_memory.h"

namespace render {

class ScenePass {
 public:
  ScenePass() = default;
  ~ScenePass();
  ScenePass(const ScenePass&) = delete;
  ScenePass& operator=(const ScenePass&) = delete;

  bool Init(std::string& error);
  // The sky gradient with its sun, over the whole framebuffer; no depth.
  void DrawSky(engine::Engine& engine, int width, int height);
  // Draws over whatever the bound framebuffer holds (the sky), with its own depth.
  void Draw(engine::Engine& engine, int width, int height);

 private:
  struct Instance {
    engine::Mat4 model;
    engine::Vec4 tint;
  };
  struct MeshRange {
    GLint first = 0;
    GLsizei count = 0;
    float radius = 0.0f;  // of a sphere around the origin holding every vertex
  };
  struct View;

  bool InitSky(std::string& error);

  void Collect(engine::Engine& engine, const View& view);
  void Add(MeshId mesh, const engine::Mat4& model, engine::Vec4 tint = engine::Vec4(1.0f));
  void AddFigure(int who, const Pose& pose, const engine::Mat4& root);
  void AddShadow(engine::Vec3 at, float radius, float height);
  void DrawBuckets(int firstMesh, int endMesh);

  GLuint program_ = 0, skyProgram_ = 0, vao_ = 0, meshVbo_ = 0, instanceVbo_ = 0, skyVao_ = 0, skyVbo_ = 0;
  GLint uViewProjection_ = -1, uEye_ = -1, uToSun_ = -1, uSun_ = -1, uSkyLight_ = -1, uGroundLight_ = -1, uFog_ = -1,
        uFogStart_ = -1, uMode_ = -1;
  GLint uSkyForward_ = -1, uSkyRight_ = -1, uSkyUp_ = -1, uZenith_ = -1, uHorizon_ = -1, uSunDisc_ = -1;
  std::array<MeshRange, kMeshCount> meshes_{};
  std::array<std::vector<Instance>, kMeshCount> buckets_;
  std::vector<Instance> uploads_;
  std::vector<FigurePart> parts_;
  SceneMemory memory_;
  float nearest_ = 0.0f;  // view depth of the nearest drawn thing this frame
};

}  // namespace render
