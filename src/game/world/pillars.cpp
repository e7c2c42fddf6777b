// pillars.cpp: the pillar's shuttle step.
// Depends on: pillars.h, engine/transform.h, game/common/vector_math.h.
#include "game/world/pillars.h"

#include "engine/transform.h"
#include "game/common/vector_math.h"

namespace game {

void Pillars::Move() {
  const engine::GameObject* a = pointA.get();
  const engine::GameObject* b = pointB.get();
  // Without both ends there is no track to shuttle on: the pillar stands where it was placed.
  if (!a || !b) return;

  const engine::Vec3 position = transform().position();
  const engine::Vec3 atA = a->transform().position();
  const engine::Vec3 atB = b->transform().position();

  bool towardsB = !isMove;
  if (SamePosition(position, atA)) {
    Log("Point A");
    isMove = false;
    towardsB = true;
  } else if (SamePosition(position, atB)) {
    Log("Point B");
    isMove = true;
    towardsB = false;
  }
  // MoveTowards lands on the point exactly, so the next frame's arrival test holds.
  const float dt = DeltaTime();
  transform().SetPosition(towardsB ? MoveTowards(position, atB, kSpeedTowardsB * dt)
                                   : MoveTowards(position, atA, kSpeedTowardsA * dt));
}

}  // namespace game
