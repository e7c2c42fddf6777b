/*
 * Enabling and disabling a collider enters it in its engine's world and takes it out, and each
 * WorldShape is rebuilt from the current transform. A sphere is a round whose two ends coincide.
 */
#include "physics/colliders.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "physics/world.h"

namespace physics {

void PhysicsCollider::OnEnable() { World::Of(engine()).Register(*this); }

void PhysicsCollider::OnDisable() { World::Of(engine()).Unregister(*this); }

Shape BoxCollider::WorldShape() const {
  const engine::Transform& t = transform();
  const Vec3 scale = glm::abs(t.lossyScale());
  return MakeBox({t.TransformPoint(center), t.rotation(), 0.5f * glm::abs(size) * scale});
}

Shape SphereCollider::WorldShape() const {
  const engine::Transform& t = transform();
  const Vec3 scale = glm::abs(t.lossyScale());
  const Vec3 c = t.TransformPoint(center);
  return MakeRound({c, c, radius * std::max({scale.x, scale.y, scale.z})});
}

Shape CapsuleCollider::WorldShape() const {
  const engine::Transform& t = transform();
  const Vec3 scale = glm::abs(t.lossyScale());
  const int axis = std::clamp(direction, 0, 2);
  const float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  const float r = radius * across;
  // The caps count towards height, so height 2 and radius 0.5 at scale 1 leave a half segment of
  // 0.5. A capsule shorter than its two caps becomes a sphere.
  const float half = std::max(0.0f, 0.5f * height * scale[axis] - r);
  Vec3 local(0.0f);
  local[axis] = 1.0f;
  const Vec3 c = t.TransformPoint(center);
  const Vec3 along = t.rotation() * local * half;
  return MakeRound({c - along, c + along, r});
}

}  // namespace physics
