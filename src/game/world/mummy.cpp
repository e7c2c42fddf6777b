// mummy.cpp: the chase step and the stop.
// Depends on: mummy.h, engine/engine.h, game/runner/player.h, game/common/vector_math.h.
#include "game/world/mummy.h"

#include "engine/engine.h"
#include "game/common/vector_math.h"
#include "game/runner/player.h"

namespace game {
namespace {

// Unit vector towards the offset, or zero when the offset is kZeroLength long or shorter: a
// mummy standing on the runner has no direction to go in. Zero at exactly kZeroLength, unlike
// the shared Normalize.
engine::Vec3 DirectionOf(engine::Vec3 offset) {
  const float length = glm::length(offset);
  if (!(length > kZeroLength)) return engine::Vec3(0.0f);
  return offset / length;
}

}  // namespace

void Mummy::OnCreate() {
  instance = this;
  characterController = gameObject().GetComponent<physics::CharacterBody>();
  players = engine().FindComponent<Player>();
  anim = gameObject().GetComponent<engine::Animator>();
}

void Mummy::OnStart() { isMoving = true; }

void Mummy::OnFrame() {
  if (isMoving) MoveMummy();
  else forwardSpeed = 0.0f;
}

void Mummy::MoveMummy() {
  engine::Vec3 direction(0.0f);
  if (const Player* target = players.get())
    direction = DirectionOf(target->transform().position() - transform().position());

  const float dt = DeltaTime();
  forwardSpeed += accelaration * dt;
  if (forwardSpeed > maxSpeed) forwardSpeed = maxSpeed;

  // Through the body, so the mummy is stopped by what it meets; no gravity is added.
  if (physics::CharacterBody* body = characterController.get()) {
    body->Move(direction * forwardSpeed * dt);
  }
}

void Mummy::AfterDeathAnimation() {
  if (engine::Animator* a = anim.get()) a->SetTrigger("AfterDeath");
}

}  // namespace game
