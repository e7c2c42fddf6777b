// scene_instances.h: what the scene pass draws in a frame, without GL: every mesh instance (a
// model matrix, a tint and a cut) from the frame's drawn list (drawn_list.h) and the engine's
// effects, sorted into a list per mesh: the cast posed part by part, blob shadows under what
// stands or floats on the way, the sparkles of picked-up gold, the dressing beside each floor,
// and the desert floor laid around what the causeways hide. Only what the view's sides and draw
// distance let a pixel show is listed. The scene pass uploads the lists and draws each mesh's
// once, instanced.
// Depends on: engine (objects, particle effects, the ghost), physics (colliders), drawn_list.h,
// figures.h, ghost_figure.h, ground_pieces.h, model_choice.h, scene_memory.h, scenery.h,
// scene_view.h, glm.
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "render/view/drawn_list.h"
#include "render/view/figures.h"
#include "render/view/ground_pieces.h"
#include "render/view/model_choice.h"
#include "render/view/scene_memory.h"
#include "render/view/scene_view.h"
#include "render/view/scenery.h"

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

struct Instance {
  engine::Mat4 model;
  engine::Vec4 tint;  // for lit meshes, alpha is the share kept of an occluder (occluders.h)
  float cutZ;         // nothing of it at a lower z is drawn
};

// The far plane lies this far past the draw distance; the desert floor is laid out to it.
inline constexpr float kFarBeyondDraw = 50.0f;
// A causeway's mesh in slices across it, in the order its triangles are laid (render/models.cpp
// lays them row by row from its start, each curb inside one slice).
inline constexpr int kTrackSlices = 10;
inline constexpr float kTrackSliceLength = 24.0f;

class SceneInstances {
 public:
  // Per mesh, the instances drawn whole, then (from kMeshCount on) those cut or thinned.
  using Buckets = std::array<std::vector<Instance>, 2 * kMeshCount>;

  // How far each mesh reaches from its origin (the radius of a sphere holding every vertex),
  // for telling whether a pixel can show it.
  void SetMeshRadii(const std::array<float, kMeshCount>& radii) { radii_ = radii; }

  // This frame's instances through `view`; with `filter`, only some of what is drawn.
  void Collect(engine::Engine& engine, const SceneView& view, const DrawnFilter* filter = nullptr);

  const Buckets& buckets() const { return buckets_; }
  const std::vector<Instance>& Of(MeshId mesh, bool cut = false) const {
    return buckets_[static_cast<std::size_t>(mesh) + (cut ? kMeshCount : 0)];
  }
  // Of a causeway drawn through `model`, the run of its kTrackSlices slices across (each
  // kTrackSliceLength of its 240 long) that can show, as the first and one past the last:
  // whatever lies outside them is behind the eye, off the sides or past the far plane, where the
  // rasteriser would clip it anyway, so leaving it out changes no pixel.
  std::pair<int, int> TrackSlicesSeen(const engine::Mat4& model) const;
  // View depth of the nearest thing drawn (filtered out or not), for the near plane.
  float nearest() const { return nearest_; }
  // Where the desert floor is not laid: under the causeways standing in the sand.
  const std::vector<GroundRect>& groundHidden() const { return groundHidden_; }

 private:
  struct Floor {
    engine::Vec3 centre, size;
  };

  // Whether a sphere can be seen (within `beyond` past the draw distance).
  bool Sees(engine::Vec3 centre, float radius, float beyond = 0.0f) const;
  // A thing drawn with its nearest point at this depth sets the near plane.
  void Note(engine::Vec3 centre, float radius);

  void Add(MeshId mesh, const engine::Mat4& model, engine::Vec4 tint = engine::Vec4(1.0f), float cutZ = kNoCut);
  void AddFigure(int who, const Pose& pose, const engine::Mat4& root, float keep);
  void AddShadow(engine::Vec3 at, float radius, float height, float keep = 1.0f);
  void AddSparkles(engine::Engine& engine, float t);
  void AddDrawn(const Drawn& d, float t);
  void AddCast(const Drawn& d);  // a character or the mummy, and its shadow
  void AddTrack(const Drawn& d);
  void AddTunnel(const Drawn& d);
  // Whether a floor lies at `z` along the way.
  bool Covers(float z) const;
  // The causeway under the runner drawn on behind it, then where the floor is hidden.
  void AddFloorsBehind();
  void HideGroundUnderFloors();
  // The desert floor's cells in sight, without what of them lies under groundHidden_.
  void AddGround();
  void AddDecor();

  SceneView view_;
  engine::Vec4 sides_[4]{};  // the view's left, right, bottom, top planes, pointing inwards
  std::array<float, kMeshCount> radii_{};
  Buckets buckets_;
  float nearest_ = 0.0f;
  std::vector<Drawn> drawn_;
  std::vector<FigurePart> parts_;
  std::vector<Floor> floors_;
  std::vector<Decor> decor_;
  std::vector<GroundRect> groundPieces_, groundHidden_;
  SceneMemory memory_;
  const DrawnFilter* filter_ = nullptr;
  bool partsOn_ = true, shadowsOn_ = true;  // what Add takes of the thing at hand
};

}  // namespace render
