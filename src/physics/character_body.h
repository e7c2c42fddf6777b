// character_body.h: an upright capsule that game code moves with collision.
//
// Move(motion) sweeps the capsule along the motion against every solid collider (other
// character bodies included) in three passes: up (the rise of the motion, plus stepOffset when
// standing, so that steps no higher than that are climbed), across (sliding along walls), and
// down (the fall of the motion, and the step back down). It reports which sides it touched. A move that meets nothing
// moves by exactly the motion asked. The capsule keeps skinWidth away from what it touches; grounded means the last
// move touched something below. height and center are kept exactly as set; only the collision shape is held at least
// twice the radius tall. The capsule stands upright whatever the object's rotation, and ignores its scale. Depends on:
// colliders.h, geometry.h, world.h.
#pragma once

#include <cstdint>

#include "engine/math.h"
#include "physics/colliders.h"

namespace physics {

enum CollisionFlags : std::uint32_t { kNone = 0, kSides = 1, kAbove = 2, kBelow = 4 };

class CharacterBody : public PhysicsCollider {
 public:
  float height = 2.0f;
  float radius = 0.5f;
  engine::Vec3 center{0.0f};
  float skinWidth = 0.08f;
  float stepOffset = 0.3f;

  std::uint32_t Move(engine::Vec3 motion);
  bool isGrounded() const { return (flags_ & kBelow) != 0; }
  std::uint32_t collisionFlags() const { return flags_; }

  Shape WorldShape() const override;
  Shape ShapeAt(engine::Vec3 position) const;

 private:
  enum class Pass { Up, Across, Down };
  struct Outcome {
    engine::Vec3 position;
    std::uint32_t flags = kNone;
  };
  Outcome Slide(engine::Vec3 from, engine::Vec3 motion, Pass pass) const;
  Outcome ThreePasses(engine::Vec3 start, engine::Vec3 motion, float lift, std::uint32_t& acrossFlags) const;
  engine::Vec3 PushOut(engine::Vec3 position) const;
  bool Clear(engine::Vec3 position) const;
  std::uint32_t flags_ = kNone;
};

}  // namespace physics
