// player_motor.h: a movement component that runs the object forward at a constant speed and
// pulls it sideways towards a lane far out (30 units), with a hop through the rigid body on a
// swipe up. It works in the physics step, not the frame, so it reads the swipe detector's
// one-frame signals as many times as physics steps happen to run while they are up: a swipe
// may count never, once or twice.
//
// No level builds one: the runner controller (swipes.h) moves the runner. It is kept, with its
// tests, as another runner a level could use, the catch above included.
// Depends on: engine (component, animator), physics (character body, rigid body),
// game/input/swipes_controller.h.
#pragma once

#include <cstdint>

#include "engine/animator.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "game/input/swipes_controller.h"
#include "physics/character_body.h"
#include "physics/rigid_body.h"

namespace game {

class PlayerMotor : public engine::Component {
 public:
  static constexpr float LANE_DISTANCE = 30.0f;

  float speed = 2.0f;            // forward speed, and the gain of the sideways pull
  std::int32_t desiredLane = 1;  // 0 left, 1 middle, 2 right

  // Taken from the object (and the level's "SwipeController") on creation.
  engine::Ref<engine::Animator> anim;
  engine::Ref<physics::RigidBody> rb;
  engine::Ref<physics::CharacterBody> controller;
  engine::Ref<SwipesController> swipesControllers;

  void OnCreate() override;
  void OnPhysicsStep() override;
};

}  // namespace game
