// occluders.cpp: the kinds and sight-line tests of occluders.h.
// Depends on: occluders.h, scene_view.h, physics (colliders, geometry).
#include "render/view/occluders.h"

#include <algorithm>
#include <cmath>

#include "physics/colliders.h"
#include "physics/geometry.h"

namespace render {
namespace {

using engine::Vec3;

// The part [t0, t1] of the segment a + t (b - a), t in [0, 1], inside the box [lo, hi].
bool ClipToBox(Vec3 a, Vec3 b, Vec3 lo, Vec3 hi, float& t0, float& t1) {
  const Vec3 d = b - a;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-7f) {
      if (a[i] < lo[i] || a[i] > hi[i]) return false;
      continue;
    }
    float u0 = (lo[i] - a[i]) / d[i], u1 = (hi[i] - a[i]) / d[i];
    if (u0 > u1) std::swap(u0, u1);
    t0 = std::max(t0, u0);
    t1 = std::min(t1, u1);
    if (t0 > t1) return false;
  }
  return true;
}

bool SegmentMeetsShape(const physics::Shape& shape, Vec3 a, Vec3 b) {
  if (shape.kind == physics::Shape::Kind::Round) {
    float s = 0.0f, t = 0.0f;
    physics::ClosestSegmentSegment(a, b, shape.round.a, shape.round.b, s, t);
    const Vec3 p = a + (b - a) * s, q = shape.round.a + (shape.round.b - shape.round.a) * t;
    return glm::distance(p, q) < shape.round.radius;
  }
  const engine::Quat back = glm::conjugate(shape.box.rotation);
  float t0 = 0.0f, t1 = 1.0f;
  return ClipToBox(back * (a - shape.box.center), back * (b - shape.box.center), -shape.box.half, shape.box.half, t0,
                   t1);
}

// A segment cut to z >= cutZ; false when nothing of it is left.
bool CutSegment(Vec3& a, Vec3& b, float cutZ) {
  if (a.z < cutZ && b.z < cutZ) return false;
  auto at = [&](Vec3 from, Vec3 to) { return from + (to - from) * ((cutZ - from.z) / (to.z - from.z)); };
  if (a.z < cutZ) a = at(a, b);
  if (b.z < cutZ) b = at(b, a);
  return true;
}

bool SegmentMeetsVault(const engine::GameObject& volume, Vec3 a, Vec3 b) {
  const auto* box = volume.GetComponent<physics::BoxCollider>();
  if (!box) return false;
  const Vec3 centre = volume.transform().position() + box->center;
  const Vec3 base = centre - Vec3(0.0f, box->size.y * 0.5f, 0.0f);
  const float halfZ = box->size.z * 0.5f;
  const Vec3 lo(-VaultShape::kOuterX, 0.0f, -halfZ), hi(VaultShape::kOuterX, VaultShape::kOuterTop, halfZ);
  a -= base;
  b -= base;
  float t0 = 0.0f, t1 = 1.0f;
  if (!ClipToBox(a, b, lo, hi, t0, t1)) return false;
  // The way through is the same all along, so a few points along the piece inside the block say it.
  constexpr int kSteps = 24;
  for (int i = 0; i <= kSteps; ++i) {
    const Vec3 p = a + (b - a) * (t0 + (t1 - t0) * static_cast<float>(i) / kSteps);
    if (VaultShape::Solid(p.x, p.y)) return true;
  }
  return false;
}

// Passed obstacles and pickups go within half a unit once their far side is behind the runner's back.
constexpr float kPassedFrom = 0.4f, kPassedFade = 0.5f;
// The mummy in the line of sight: thinned to this, and whole again this far beside it.
constexpr float kMummyThinned = 0.25f, kMummyClear = 0.9f, kMummyFade = 0.6f;

}  // namespace

float KeptShare(const engine::GameObject& body, DrawnKind kind, const SceneView& view) {
  if (!view.hasRunner) return 1.0f;
  const auto* collider = body.GetComponent<physics::PhysicsCollider>();
  const Vec3 at = body.transform().position();
  const physics::Aabb bounds = collider ? collider->WorldShape().Bounds() : physics::Aabb{at, at};
  const Vec3 runner = view.runner;
  switch (kind) {
    case DrawnKind::Tunnel: return bounds.max.z < view.cutZ ? 0.0f : 1.0f;
    case DrawnKind::Obstacle:
    case DrawnKind::Pickup:
      return std::clamp((bounds.max.z - (runner.z - kPassedFrom - kPassedFade)) / kPassedFade, 0.0f, 1.0f);
    case DrawnKind::Mummy: {
      const float along = (at.z - view.eye.z) / (runner.z - view.eye.z);
      if (along <= 0.0f || along >= 1.0f) return 1.0f;
      const float lineX = view.eye.x + (runner.x - view.eye.x) * along;
      const float beside = std::abs(at.x - lineX);
      return std::clamp(kMummyThinned + (1.0f - kMummyThinned) * (beside - kMummyClear) / kMummyFade, kMummyThinned,
                        1.0f);
    }
    default: break;
  }
  return 1.0f;
}

bool VaultShape::Solid(float x, float y) {
  if (std::abs(x) > kOuterX || y < 0.0f || y > kOuterTop) return false;
  if (std::abs(x) >= kInner) return true;
  if (y < kSpring) return false;
  const float r = y - kSpring;
  return x * x + r * r >= kInner * kInner;
}

bool BlocksSight(const engine::GameObject& object, DrawnKind kind, Vec3 a, Vec3 b, float cutZ) {
  if (!CutSegment(a, b, cutZ)) return false;
  if (kind == DrawnKind::Tunnel) return SegmentMeetsVault(object, a, b);
  const auto* collider = object.GetComponent<physics::PhysicsCollider>();
  return collider && SegmentMeetsShape(collider->WorldShape(), a, b);
}

}  // namespace render
