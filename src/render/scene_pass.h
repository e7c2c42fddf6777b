// scene_pass.h: the 3D part of the picture: the sky (sky_pass.h), then every shown object as its
// low-poly model under one warm sun, with blob shadows, the cast posed from their animation
// parameters, gold sparkles and the level's fog, seen through the main camera (left-handed,
// as the world is). Meshes are built once; each frame's instances (view/scene_instances.h) go
// into one instance buffer, and each mesh is drawn once, instanced.
// Depends on: engine, models.h, sky_pass.h, view (scene view, scene instances), OpenGL ES 3.0
// (a current context).
#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "render/models.h"
#include "render/pass_times.h"
#include "render/sky_pass.h"
#include "render/view/scene_instances.h"
#include "render/view/scene_view.h"

namespace render {

class ScenePass {
 public:
  ScenePass() = default;
  ~ScenePass();
  ScenePass(const ScenePass&) = delete;
  ScenePass& operator=(const ScenePass&) = delete;

  // Asks for the shader programs, which the driver may build while the start goes on; Init
  // (which asks for them itself if need be) waits for them last.
  void StartPrograms();
  bool Init(std::string& error);
  // The sky over the whole framebuffer, then the scene over it with its own depth, both through
  // the frame's view, which eases the camera's sudden moves from the frames drawn before. With
  // `times`, the sky is finished and timed apart. With `filter`, only some of what is drawn.
  void Draw(engine::Engine& engine, int width, int height, PassTimes* times = nullptr,
            const DrawnFilter* filter = nullptr);

 private:
  struct MeshRange {
    GLint first = 0;    // the mesh's first index
    GLsizei count = 0;  // and how many
  };
  struct Frame;  // the frame's projection, lights and fog, as the lit programs take them

  void SetLitUniforms(const Frame& frame);
  // The instances in their order: the desert floor, the solid models, what is cut or thinned,
  // the sun, then the shadows and sparkles.
  void DrawInstances();
  // The instances of meshes [firstMesh, endMesh), those to be cut or thinned or the others.
  void DrawBuckets(int firstMesh, int endMesh, bool cut = false);
  // The causeway's mesh in slices (scene_instances.h), and its instances drawn slice by slice.
  void SliceTrack(const Mesh& mesh);
  void DrawTrack(std::size_t offset, const std::vector<Instance>& bucket);
  void SetInstancePointers(std::size_t offset);

  // The lit scene's shader, as it is and with the cuts (the latter only for what needs them).
  struct LitProgram {
    GLuint id = 0;
    GLint uViewProjection = -1, uEye = -1, uToSun = -1, uSun = -1, uSkyLight = -1, uGroundLight = -1, uFog = -1,
          uFogStart = -1, uMode = -1, uZenith = -1, uHorizon = -1, uSunDisc = -1, uFogColor = -1;
  };
  LitProgram plain_, cutting_;
  SkyPass sky_;
  GLuint vao_ = 0, meshVbo_ = 0, meshIndices_ = 0, instanceVbo_ = 0;
  std::array<MeshRange, kMeshCount> meshes_{};
  std::array<GLsizei, kTrackSlices + 1> trackSlices_{};  // each causeway slice's first index in its mesh
  SceneInstances instances_;
  std::vector<Instance> uploads_;
  ViewEasing easing_;
};

}  // namespace render
