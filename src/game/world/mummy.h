// mummy.h: the mummy that chases the runner: straight at it, in all three axes (it floats up
// after a jumping runner; nothing pulls it down), faster and faster up to maxSpeed. The contact
// handler stops it for good at the runner's fatal contact, through `instance`.
// Depends on: engine (component, animator, handle), physics/character_body.h,
// game/runner/player.h (the target, found by type), game/common/vector_math.h.
#pragma once

#include "engine/animator.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "physics/character_body.h"

namespace game {

class Player;

class Mummy : public engine::Component {
 public:
  static inline engine::Ref<Mummy> instance;

  // Taken on creation: the body and animator of the mummy's own object, and the level's
  // runner. The runner is looked up once; a level without one gets a mummy that never moves.
  engine::Ref<physics::CharacterBody> characterController;
  engine::Ref<Player> players;
  engine::Ref<engine::Animator> anim;

  float forwardSpeed = 0.0f;  // units per second; held at 0 once stopped
  float maxSpeed = 0.0f;      // units per second
  float accelaration = 0.0f;  // units per second, per second
  bool isMoving = true;       // cleared by the runner's fatal contact; nothing sets it again

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

  void MoveMummy();
  // Fires "AfterDeath" on every call; the contact handler calls it at each fatal contact.
  void AfterDeathAnimation();
};

}  // namespace game
