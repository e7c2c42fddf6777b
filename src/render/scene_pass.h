// scene_pass.h: the 3D part of the picture: the sky, then every shown object as its low-poly
// model under one warm sun, with blob shadows, the cast posed from their animation
// parameters, gold sparkles and the level's fog, seen through the main camera (left-handed,
// as the world is). Meshes are built once; each frame fills one instance buffer and draws
// each mesh once, instanced.
// Depends on: engine, models.h, figures.h, scene_memory.h, view (scene view, drawn list), OpenGL ES
// 3.0 (a current context).
#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "render/figures.h"
#include "render/models.h"
#include "render/pass_times.h"
#include "render/scene_memory.h"
#include "render/view/drawn_list.h"
#include "render/view/ground_pieces.h"
#include "render/view/scene_view.h"
#include "render/view/sky_grid.h"

namespace render {

// Which of the frame's drawn things (drawn_list.h) a picture shows: for measuring by pixels, a
// frame is drawn again without some of them, or with only those and nothing else (no floor, no
// scenery, no shadows, no sparkles). Things go by their body (drawn_list.h's Drawn::body).
struct DrawnFilter {
  std::vector<const engine::GameObject*> bodies;
  bool only = false;         // only these, else all but these
  bool keepShadows = false;  // the shadows of those left out stay (a figure's blob on the way)
  bool Wants(const Drawn& d) const;
  bool WantsShadow(const Drawn& d) const;
};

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
  struct Instance {
    engine::Mat4 model;
    engine::Vec4 tint;  // for lit meshes, alpha is the share kept of an occluder (occluders.h)
    float cutZ;         // nothing of it at a lower z is drawn
  };
  struct MeshRange {
    GLint first = 0;      // the mesh's first index
    GLsizei count = 0;    // and how many
    float radius = 0.0f;  // of a sphere around the origin holding every vertex
  };
  struct View;

  // The sky's programs asked for, then (in Init) its grids' buffers and the programs waited for.
  void StartSkyPrograms();
  bool InitSky(std::string& error);
  // The sky gradient; no depth. Without a view, the sky's horizon colour. The square around
  // the sun's disc is kept for DrawSun.
  void DrawSky(engine::Engine& engine, const SceneView* view);
  // The square around the sun's disc, shaded per pixel, only where the scene left the sky in
  // sight: it goes after everything that writes depth, so the shader runs on no pixel that a
  // pylon or an obelisk hides.
  void DrawSun();

  void Collect(engine::Engine& engine, const View& view);
  void Add(MeshId mesh, const engine::Mat4& model, engine::Vec4 tint = engine::Vec4(1.0f), float cutZ = kNoCut);
  void AddFigure(int who, const Pose& pose, const engine::Mat4& root, float keep);
  void AddShadow(engine::Vec3 at, float radius, float height, float keep = 1.0f);
  // The desert floor's cells in sight, without what of them lies under `hidden` (causeways).
  void AddGround(const View& view, std::span<const GroundRect> hidden);
  // The instances of meshes [firstMesh, endMesh), those to be cut or thinned or the others.
  void DrawBuckets(int firstMesh, int endMesh, bool cut = false);

  // The lit scene's shader, as it is and with the cuts (the latter only for what needs them).
  struct LitProgram {
    GLuint id = 0;
    GLint uViewProjection = -1, uEye = -1, uToSun = -1, uSun = -1, uSkyLight = -1, uGroundLight = -1, uFog = -1,
          uFogStart = -1, uMode = -1, uZenith = -1, uHorizon = -1, uSunDisc = -1, uFogColor = -1;
  };
  LitProgram plain_, cutting_;
  // The GLSL of the sky's colour along a ray (`vec3 SkyColour(highp vec3 ray)` and its uniforms),
  // shared by the sky's shaders and the scene's fog.
  static const char* SkyColourSource();
  // The sky's shader, shading each vertex of a grid or each pixel (the sun's disc, which is
  // sharp), over a rectangle of the picture.
  struct SkyProgram {
    GLuint id = 0;
    GLint uRect = -1, uForward = -1, uRight = -1, uUp = -1, uZenith = -1, uHorizon = -1, uSunDisc = -1, uFog = -1;
  };
  // A rectangle of the picture, on a grid or (without one) shaded per pixel.
  void DrawSkyRect(const SkyProgram& program, engine::Vec4 rect, const SkyGrid* grid);
  SkyProgram skyGrid_, skyPixels_;
  struct GridRange {
    GLsizei first = 0, count = 0;  // in the sky's index buffer
  };
  std::array<GridRange, 30> skyGrids_{};  // by columns' and rows' powers of two
  // The grid a rectangle of the sky was last given, kept while nothing it depends on changes.
  class SkyGridCache {
   public:
    const SkyGrid& For(const SceneView& view, engine::Vec4 rect, engine::Vec4 skip, const SkyColors& sky, int maxRows);

   private:
    struct Key {
      engine::Vec4 rect, skip;
      engine::Vec3 forward, right, up, zenith, horizon, fog;
      bool operator==(const Key&) const = default;
    };
    Key key_{};
    SkyGrid grid_;
    bool valid_ = false;
  };
  SkyGridCache upperGrid_, hazeGrid_;
  engine::Vec4 sunSquare_{0.0f};  // this frame's, in the picture (empty when x1 <= x0)
  GLuint vao_ = 0, meshVbo_ = 0, meshIndices_ = 0, instanceVbo_ = 0, skyVao_ = 0, skyVbo_ = 0, skyIndices_ = 0;
  std::array<MeshRange, kMeshCount> meshes_{};
  // Per mesh: the instances drawn whole, then (from kMeshCount on) those cut or thinned.
  std::array<std::vector<Instance>, 2 * kMeshCount> buckets_;
  std::vector<Instance> uploads_;
  std::vector<FigurePart> parts_;
  std::vector<GroundRect> groundPieces_, groundHidden_;
  SceneMemory memory_;
  ViewEasing easing_;
  float nearest_ = 0.0f;  // view depth of the nearest drawn thing this frame
  std::vector<Drawn> drawn_;
  const DrawnFilter* filter_ = nullptr;
  bool partsOn_ = true, shadowsOn_ = true;  // what Add takes of the thing at hand
};

}  // namespace render
