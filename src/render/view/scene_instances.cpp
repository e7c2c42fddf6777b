// scene_instances.cpp: the frame's instances of scene_instances.h.
// Depends on: scene_instances.h, engine (audio for particle effects, animator), physics
// (colliders), ghost_figure.h, occluders.h, glm.
#include "render/view/scene_instances.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/animator.h"
#include "engine/audio.h"
#include "physics/colliders.h"
#include "render/view/ghost_figure.h"
#include "render/view/occluders.h"

namespace render {
namespace {

using engine::Mat4;
using engine::Vec3;
using engine::Vec4;

// A causeway stands in the sand and hides the floor under it, except under the gaps between its
// curb blocks, which are outside this share of its width, and through an open end, where one
// can look into it this far.
constexpr float kHiddenWidthShare = 4.0f / 4.5f;
constexpr float kOpenEndReach = 24.0f;
constexpr float kSparkleSeconds = 0.4f;
constexpr int kSparkles = 14;
// The track mesh's own size; floors of another size are scaled to theirs.
const Vec3 kTrackSize(9.0f, 1.0f, 240.0f);
static_assert(kTrackSlices * kTrackSliceLength == 240.0f, "the slices cover the causeway");

Mat4 Translate(Vec3 p) { return glm::translate(Mat4(1.0f), p); }

bool Shown(const engine::GameObject& o) { return o.activeInHierarchy() && !o.IsDestroyPending(); }

}  // namespace

bool DrawnFilter::Wants(const Drawn& d) const {
  const bool listed = std::find(bodies.begin(), bodies.end(), d.body) != bodies.end();
  return only ? listed : !listed;
}

bool DrawnFilter::WantsShadow(const Drawn& d) const { return !only && (keepShadows || Wants(d)); }

bool SceneInstances::Sees(Vec3 centre, float radius, float beyond) const {
  const float depth = view_.Depth(centre);
  if (depth + radius < 0.0f || depth - radius > view_.drawDistance + beyond) return false;
  for (const Vec4& p : sides_)
    if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
  return true;
}

std::pair<int, int> SceneInstances::TrackSlicesSeen(const Mat4& model) const {
  const Vec3 half(kTrackSize.x * 0.5f, kTrackSize.y, kTrackSliceLength * 0.5f);
  const float radius =
      glm::length(Vec3(glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))) * half);
  int first = kTrackSlices, end = 0;
  for (int k = 0; k < kTrackSlices; ++k) {
    const float z = -kTrackSize.z * 0.5f + (static_cast<float>(k) + 0.5f) * kTrackSliceLength;
    if (!Sees(Vec3(model * Vec4(0.0f, 0.0f, z, 1.0f)), radius, kFarBeyondDraw)) continue;
    first = std::min(first, k);
    end = k + 1;
  }
  return first < end ? std::pair{first, end} : std::pair{0, 0};
}

void SceneInstances::Note(Vec3 centre, float radius) { nearest_ = std::min(nearest_, view_.Depth(centre) - radius); }

void SceneInstances::Add(MeshId mesh, const Mat4& model, Vec4 tint, float cutZ) {
  if (!(mesh == MeshId::Shadow ? shadowsOn_ : partsOn_)) return;
  // Shadows and sparkles use the alpha as their strength; for the rest it is the kept share.
  const bool lit = mesh != MeshId::Shadow && mesh != MeshId::Sparkle;
  const bool cut = cutZ > kNoCut || (lit && tint.a < 1.0f);
  buckets_[static_cast<std::size_t>(mesh) + (cut ? kMeshCount : 0)].push_back({model, tint, cutZ});
}

void SceneInstances::AddFigure(int who, const Pose& pose, const Mat4& root, float keep) {
  BuildFigure(who, pose, parts_);
  for (const FigurePart& part : parts_) Add(part.mesh, root * part.local, Vec4(Vec3(part.tint), keep));
}

void SceneInstances::AddShadow(Vec3 at, float radius, float height, float keep) {
  // Softer, wider and fainter the higher the thing floats.
  const float h = std::max(height, 0.0f);
  const float strength = std::clamp(1.0f - h / 5.0f, 0.15f, 1.0f) * keep;
  const float r = radius * (1.0f + 0.12f * h);
  Add(MeshId::Shadow, glm::scale(Translate(Vec3(at.x, 0.03f, at.z)), Vec3(r, 1.0f, r)),
      Vec4(1.0f, 1.0f, 1.0f, strength));
}

void SceneInstances::Collect(engine::Engine& engine, const SceneView& view, const DrawnFilter* filter) {
  view_ = view;
  filter_ = filter;
  // Side planes of the view, for culling: a point p is inside when dot(n, p) + w >= 0.
  const Vec3 sideX = view.right * view.tanHalfX, sideY = view.up * view.tanHalf;
  const Vec3 edges[4][2] = {{view.forward - sideX, view.up},
                            {view.forward + sideX, -view.up},
                            {view.forward - sideY, -view.right},
                            {view.forward + sideY, view.right}};
  for (int i = 0; i < 4; ++i) {
    Vec3 n = glm::normalize(glm::cross(edges[i][0], edges[i][1]));
    if (glm::dot(n, view.forward) < 0.0f) n = -n;
    sides_[i] = Vec4(n, -glm::dot(n, view.eye));
  }

  for (auto& bucket : buckets_) bucket.clear();
  floors_.clear();
  decor_.clear();
  nearest_ = std::numeric_limits<float>::max();
  const double now = engine.Time();
  const float t = static_cast<float>(now);
  memory_.BeginFrame(now);

  // Sparkles first: effects of their own, which hide nothing.
  partsOn_ = shadowsOn_ = !filter_ || !filter_->only;
  AddSparkles(engine, t);
  // Things a filter leaves out still set the near plane, so that every picture of a frame has
  // the same depth and differs only where they were.
  ListDrawn(engine, view, drawn_);
  for (const Drawn& d : drawn_) {
    partsOn_ = !filter_ || filter_->Wants(d);
    shadowsOn_ = !filter_ || filter_->WantsShadow(d);
    AddDrawn(d, t);
  }
  partsOn_ = shadowsOn_ = !filter_ || !filter_->only;
  AddFloorsBehind();
  HideGroundUnderFloors();
  AddGround();
  AddDecor();
  memory_.EndFrame();
  // A challenge's ghost, see-through, beside what the list holds (the default look).
  if (const auto figure = GhostFigureOf(engine.ghost())) AddFigure(0, figure->pose, figure->root, kGhostKeep);
}

void SceneInstances::AddSparkles(engine::Engine& engine, float t) {
  for (const auto& owned : engine.objects()) {
    const engine::GameObject& object = *owned;
    if (!Shown(object)) continue;
    const auto* effect = object.GetComponent<engine::ParticleEffect>();
    if (!effect || effect->effect != "sparkle") continue;
    const float age = memory_.SparkleAge(object, effect->playSerial(), kSparkleSeconds);
    if (age < 0.0f) continue;
    const float k = age / kSparkleSeconds;
    const Vec3 centre = object.transform().position() + Vec3(0.0f, 1.0f, 0.0f);
    for (int i = 0; i < kSparkles; ++i) {
      // A fixed spray of directions, thrown out fast and slowing.
      const float a = 2.39996f * static_cast<float>(i), up = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / kSparkles;
      const float ring = std::sqrt(std::max(0.0f, 1.0f - up * up));
      const Vec3 dir(std::cos(a) * ring, up * 0.8f + 0.3f, std::sin(a) * ring);
      const Vec3 p = centre + dir * (0.25f + 1.3f * (1.0f - (1.0f - k) * (1.0f - k)));
      const float size = 0.12f * (1.0f - k) + 0.03f;
      const Mat4 m = glm::scale(glm::rotate(Translate(p), a + t * 6.0f, Vec3(0, 1, 0)), Vec3(size));
      Add(MeshId::Sparkle, m, Vec4(1.0f, 0.9f - 0.3f * k, 0.6f - 0.4f * k, 1.0f - k * k));
    }
  }
}

void SceneInstances::AddDrawn(const Drawn& d, float t) {
  const engine::GameObject& object = *d.object;
  const Vec3 position = d.place;
  const float keep = d.keep;
  switch (d.model.kind) {
    case ModelKind::Character:
    case ModelKind::Mummy: AddCast(d); break;
    case ModelKind::Track: AddTrack(d); break;
    case ModelKind::Tunnel: AddTunnel(d); break;
    case ModelKind::Pillar: {
      if (!Sees(position + Vec3(0.0f, 3.5f, 0.0f), 3.8f)) break;
      Note(position + Vec3(0.0f, 3.5f, 0.0f), 3.8f);
      Add(MeshId::Pillar, Translate(position), Vec4(1.0f, 1.0f, 1.0f, keep));
      AddShadow(position, 0.9f, 0.0f, keep);
      break;
    }
    case ModelKind::LowWall:
    case ModelKind::Lintel: {
      const bool wall = d.model.kind == ModelKind::LowWall;
      const Vec3 middle = position + Vec3(0.0f, wall ? 0.5f : 2.1f, 0.0f);
      const float radius = wall ? 1.2f : 2.4f;
      if (!Sees(middle, radius)) break;
      Note(middle, radius);
      Add(wall ? MeshId::LowWall : MeshId::Lintel, Translate(position), Vec4(1.0f, 1.0f, 1.0f, keep));
      AddShadow(position + Vec3(0.0f, 0.0f, wall ? 0.0f : 0.3f), wall ? 1.1f : 0.9f, 0.0f, keep);
      break;
    }
    case ModelKind::Scarab:
      // The scarab bobs and turns slowly, so it reads as something to pick up.
      if (!Sees(position, 0.6f)) break;
      Note(position, 0.6f);
      Add(MeshId::Scarab, Translate(position + Vec3(0.0f, 0.08f * std::sin(t * 4.0f), 0.0f)) *
                              glm::rotate(Mat4(1.0f), 0.6f * std::sin(t * 1.5f), Vec3(0, 1, 0)));
      AddShadow(position, 0.4f, position.y);
      break;
    case ModelKind::Coin:
    case ModelKind::Ankh: {
      if (!Sees(position, 0.6f)) break;
      Note(position, 0.6f);
      const bool coin = d.model.kind == ModelKind::Coin;
      // Coins turn on the spot, each a little ahead of the one before; the ankh turns itself.
      const Mat4 turn = coin ? glm::rotate(Mat4(1.0f), t * 3.0f + position.z * 0.6f, Vec3(0, 1, 0))
                             : glm::mat4_cast(object.transform().rotation());
      Add(coin ? MeshId::Coin : MeshId::Ankh, Translate(position) * turn, Vec4(1.0f, 1.0f, 1.0f, keep));
      AddShadow(position, coin ? 0.3f : 0.38f, position.y, keep);
      break;
    }
    default: {
      const MeshId mesh = MeshOf(d.model.kind);
      if (mesh == MeshId::Count) break;
      // An obstacle stands where the course put it; scenery on the desert floor, wherever the
      // content put its height.
      const bool obstacle = d.kind == DrawnKind::Obstacle;
      const Vec3 at(position.x, obstacle ? position.y : view_.groundY, position.z);
      const float radius = radii_[static_cast<std::size_t>(mesh)];
      if (!Sees(at, radius)) break;
      if (d.model.kind != ModelKind::DuneRange) Note(at, radius);
      Add(mesh, Translate(at) * glm::mat4_cast(object.transform().rotation()), Vec4(1.0f, 1.0f, 1.0f, keep), d.cutZ);
      break;
    }
  }
}

void SceneInstances::AddCast(const Drawn& d) {
  // The look is a child; the figure's root carries the place and the animation.
  const engine::GameObject& root = *d.body;
  const Vec3 at = root.transform().position();
  if (!Sees(at + Vec3(0.0f, 0.9f, 0.0f), 1.4f)) return;
  float drawOffsetX = 0.0f;
  const Motion motion = memory_.Figure(root, root.GetComponent<engine::Animator>(), at, drawOffsetX);
  Note(at + Vec3(0.0f, 0.9f, 0.0f), 1.4f);
  if (!partsOn_ && !shadowsOn_) return;
  const bool mummy = d.model.kind == ModelKind::Mummy;
  const Vec3 drawn = at + Vec3(drawOffsetX, 0.0f, 0.0f);
  AddFigure(mummy ? kMummyFigure : d.model.look, mummy ? MummyPose(motion) : RunnerPose(motion),
            Translate(drawn) * glm::mat4_cast(root.transform().rotation()), d.keep);
  AddShadow(drawn, 0.6f, at.y);
}

void SceneInstances::AddTrack(const Drawn& d) {
  const auto* box = d.object->GetComponent<physics::BoxCollider>();
  const Vec3 size = box ? box->size : kTrackSize;
  floors_.push_back({d.place, size});
  if (!Sees(d.place, 0.5f * glm::length(size))) return;
  Add(MeshId::Track, glm::scale(Translate(d.place), size / kTrackSize));
  if (d.object->parent() && partsOn_) AddTrackDecor(d.object->parent()->name, d.place, size.z, view_.groundY, decor_);
}

void SceneInstances::AddTunnel(const Drawn& d) {
  const auto* box = d.body->GetComponent<physics::BoxCollider>();
  const Vec3 size = box ? box->size : Vec3(9.0f, 6.0f, VaultShape::kLength);
  const Vec3 base = d.place - Vec3(0.0f, size.y * 0.5f, 0.0f);
  if (!Sees(base + Vec3(0.0f, 4.0f, 0.0f), 0.5f * size.z + 6.0f)) return;
  // Only what is left of the vault past the cut comes near the eye.
  const float nearEnd = std::max(base.z - 0.5f * size.z, view_.cutZ);
  nearest_ = std::min(nearest_, view_.Depth(Vec3(d.place.x, base.y + 4.0f, nearEnd)) - 9.0f);
  Add(MeshId::Tunnel, glm::scale(Translate(base), Vec3(1.0f, 1.0f, size.z / VaultShape::kLength)), Vec4(1.0f), d.cutZ);
}

bool SceneInstances::Covers(float z) const {
  for (const Floor& f : floors_)
    if (std::abs(z - f.centre.z) <= 0.5f * f.size.z) return true;
  return false;
}

void SceneInstances::AddFloorsBehind() {
  // The long lens looks a long way back along the way, where passed floors have already been
  // recycled: the causeway under the runner is drawn on behind it, in the picture only.
  if (!view_.hasRunner) return;
  const Vec3 runner = view_.runner;
  for (const Floor& f : floors_) {
    const float start = f.centre.z - 0.5f * f.size.z;
    if (std::abs(runner.z - f.centre.z) > 0.5f * f.size.z || start < view_.eye.z || Covers(start - 0.5f)) continue;
    const Vec3 behind = f.centre - Vec3(0.0f, 0.0f, f.size.z);
    if (Sees(behind, 0.5f * glm::length(f.size)))
      Add(MeshId::Track, glm::scale(Translate(behind), f.size / kTrackSize));
    floors_.push_back({behind, f.size});
    return;
  }
}

void SceneInstances::HideGroundUnderFloors() {
  // The floor under each causeway standing in the sand is hidden, short of an open end.
  groundHidden_.clear();
  const float groundY = view_.groundY;
  for (const Floor& f : floors_) {
    if (groundY < f.centre.y - 0.5f * f.size.y || groundY > f.centre.y + 0.5f * f.size.y) continue;
    const float half = 0.5f * f.size.x * kHiddenWidthShare;
    const float start = f.centre.z - 0.5f * f.size.z, end = f.centre.z + 0.5f * f.size.z;
    const float from = Covers(start - 0.02f) ? start : start + kOpenEndReach;
    const float to = Covers(end + 0.02f) ? end : end - kOpenEndReach;
    if (from < to) groundHidden_.push_back({f.centre.x - half, from, f.centre.x + half, to});
  }
}

void SceneInstances::AddGround() {
  // Moved with the camera in whole cells: as one plane where nothing hides any of it (every
  // instance has a cost of its own on the software rasteriser), else cell by cell.
  const Vec3 eye = view_.eye;
  const float cell = kGroundCellSize, groundY = view_.groundY;
  const float cx = std::round(eye.x / cell) * cell, cz = std::round(eye.z / cell) * cell;
  if (groundHidden_.empty()) {
    Add(MeshId::Ground, Translate(Vec3(cx, groundY, cz)));
    return;
  }
  const float x0 = cx - kGroundCells / 2 * cell, z0 = cz - kGroundCells / 2 * cell;
  groundPieces_.clear();
  for (int i = 0; i < kGroundCells; ++i)
    for (int j = 0; j < kGroundCells; ++j) {
      const float x = x0 + static_cast<float>(i) * cell, z = z0 + static_cast<float>(j) * cell;
      // Out to the far plane, which lies past the draw distance.
      if (Sees(Vec3(x + 0.5f * cell, groundY, z + 0.5f * cell), std::sqrt(0.5f) * cell, kFarBeyondDraw))
        UncoveredPieces({x, z, x + cell, z + cell}, groundHidden_, groundPieces_);
    }
  for (const GroundRect& p : groundPieces_)
    Add(MeshId::GroundCell, glm::scale(Translate(Vec3(p.x0, groundY, p.z0)), Vec3(p.x1 - p.x0, 1.0f, p.z1 - p.z0)));
}

void SceneInstances::AddDecor() {
  for (const Decor& d : decor_) {
    const Vec3 at(d.model[3]);
    const float radius = radii_[static_cast<std::size_t>(d.mesh)] * glm::length(Vec3(d.model[0]));
    if (!Sees(at, radius)) continue;
    if (d.mesh != MeshId::Pyramid) Note(at, radius);
    Add(d.mesh, d.model);
  }
}

}  // namespace render
