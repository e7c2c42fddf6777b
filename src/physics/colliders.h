// colliders.h: collider shapes on scene objects: box, sphere and capsule.
//
// A collider is placed, turned and scaled by its object's transform. While its object is
// active it belongs to the physics world of its engine: it blocks character bodies and rigid
// bodies unless it is a trigger, and it takes part in trigger contacts. Hiding or destroying
// its object takes it out of the world and drops its contacts without a "left" notification.
// Depends on: engine (component, game_object, math), geometry.h.
#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/math.h"
#include "physics/geometry.h"

namespace physics {

class World;

class PhysicsCollider : public engine::Collider {
 public:
  // The shape in world space as the object stands now.
  virtual Shape WorldShape() const = 0;
  void OnEnable() override;
  void OnDisable() override;
  bool inWorld() const { return slot_ != 0; }

 private:
  friend class World;
  std::uint32_t slot_ = 0;
};

class BoxCollider : public PhysicsCollider {
 public:
  engine::Vec3 center{0.0f};
  engine::Vec3 size{1.0f};  // in the object's own axes, before its scale
  Shape WorldShape() const override;
};

class SphereCollider : public PhysicsCollider {
 public:
  engine::Vec3 center{0.0f};
  float radius = 0.5f;  // scaled by the largest of the object's scale factors
  Shape WorldShape() const override;
};

class CapsuleCollider : public PhysicsCollider {
 public:
  enum Axis { X = 0, Y = 1, Z = 2 };
  engine::Vec3 center{0.0f};
  float radius = 0.5f;
  float height = 2.0f;  // end to end, both caps included
  int direction = Y;
  Shape WorldShape() const override;
};

}  // namespace physics
