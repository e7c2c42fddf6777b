// swipes.h: the runner controller: runs forward on its own, ever faster up to maxSpeed, and
// turns swipes into lane changes, jumps and rolls.
//
// Sits on the runner object with a character body, an animation state machine and a sound
// source. The contact handler and the run controllers reach it through `instance` to stop it,
// restart it and change its top speed. Each frame: move by last frame's velocity, the stumble
// state, the swipe's animation parameters and sounds, steering, then the score step.
// Depends on: engine, physics (character body), input (swipe detector), flow (gameplay
// controller).
#pragma once

#include <cstdint>

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "game/input/swipes_controller.h"
#include "physics/character_body.h"

namespace game {

class Swipes : public engine::Component {
 public:
  static inline engine::Ref<Swipes> instance;

  engine::Ref<SwipesController> swipesControllers;
  engine::Ref<engine::Animator> anim;
  std::int32_t desiredLane = 1;  // 0 left, 1 middle, 2 right
  float laneDistance = 2.5f;
  float turnSpeed = 80.0f;
  engine::Vec3 move{0.0f};  // velocity applied at the start of each frame
  engine::Ref<physics::CharacterBody> controller;
  bool isRunAnim = true;

  // Jump System
  float gravity = -14.0f;
  float jumpForce = 10.0f;
  // The frame time whose arc every jump follows (see PlayerSwiping).
  static constexpr float kJumpArcFrame = 1.0f / 60.0f;

  // Speed System
  float forwardSpeed = 0.0f;
  float maxSpeed = 0.0f;
  float accelaration = 0.0f;

  // Score System
  engine::Vec3 lastPos{0.0f};

  // Music
  engine::Ref<engine::AudioSource> audioSource;
  engine::AudioClipPtr jumpClip;
  engine::AudioClipPtr turnClip;
  engine::AudioClipPtr rollClip;  // none: a roll is silent

  // A runner that is to run the moment it is shown must be configured with false.
  bool isGameover = true;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
  void OnWorldShifted(engine::Vec3 offset) override { lastPos += offset; }

  void RunToObstacle();
  void AnimController();
  void PlayerSwiping();
  void PlayerScore();
  void Crouching();
  void StopCrouching();
  void PlayerRunAnimation();

 private:
  void PlayClip(const engine::AudioClipPtr& clip);
};

}  // namespace game
