// jump_test.h: a movement component that runs the object forward at a constant speed, pulls it
// sideways towards one of three lanes, and jumps with a vertical speed of its own that gravity
// wears down. A swipe up in mid-air does not jump again: it dives, straight down at the jump
// speed.
//
// No level builds one: the runner controller (swipes.h) moves the runner. It is kept, with its
// tests, as another runner for a level that wants a dive instead of a second jump.
// Depends on: engine (component), physics (character body), game/input/swipes_controller.h.
#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/handle.h"
#include "game/input/swipes_controller.h"
#include "physics/character_body.h"

namespace game {

class JumpTest : public engine::Component {
 public:
  float verticalVelocity = 0.0f;  // run-time state, not configured
  float gravity = 14.0f;
  float jumpForce = 10.0f;
  float speed = 7.0f;
  std::int32_t desiredLane = 1;  // 0 left, 1 middle, 2 right
  float laneDistance = 2.5f;

  // Taken from the object (and the level's "SwipeController") on creation.
  engine::Ref<physics::CharacterBody> controller;
  engine::Ref<SwipesController> swipesControllers;

  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace game
