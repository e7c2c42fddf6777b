// character_movement.h: a movement component that dodges the object between three x positions
// (-xValue, 0, xValue) on swipes or the A/D and arrow keys, easing towards the chosen one.
// It moves only sideways; whatever runs the object forward is someone else's.
//
// No level builds one: the runner controller (swipes.h) moves the runner. It is kept, with its
// tests, as another way a level could steer a body between three places.
// Depends on: engine (component), physics (character body), game/common/side.h,
// game/input/swipes_controller.h.
#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "game/common/side.h"
#include "game/input/swipes_controller.h"
#include "physics/character_body.h"

namespace game {

class CharacterMovement : public engine::Component {
 public:
  static inline engine::Ref<CharacterMovement> instance;

  SIDE m_Side = SIDE::Mid;
  float newXPos = 0.0f;    // run-time: the x being eased towards
  bool swipeLeft = false;  // run-time: this frame's requests
  bool swipeRight = false;
  float xValue = 0.0f;      // x of the outer positions
  float x = 0.0f;           // run-time: the eased x
  float speedDodge = 0.0f;  // easing rate, fraction per second

  // Taken from the object (and the level's "SwipeController") on creation.
  engine::Ref<physics::CharacterBody> controller;
  engine::Ref<SwipesController> swipesControllers;

  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace game
