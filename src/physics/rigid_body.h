// rigid_body.h: a body that the physics step moves by its velocity.
//
// Each physics step a body that is not kinematic gains gravity (if it uses it) and moves by
// velocity times the step. With a character body on the same object it moves through that
// body, with its collision; otherwise its own colliders are pushed out of the solid colliders
// they end up in, and the velocity into them is taken away. A kinematic body is moved by game
// code and only counts as a body for contacts.
// Depends on: engine, world.h.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace physics {

class World;

class RigidBody : public engine::Component {
 public:
  engine::Vec3 velocity{0.0f};
  bool useGravity = true;
  bool isKinematic = false;

  void OnEnable() override;
  void OnDisable() override;
  void Integrate(World& world, float seconds);
};

}  // namespace physics
