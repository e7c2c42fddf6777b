// pillars.h: a pillar shuttling between two end points, a little faster out (towards pointB)
// than back (towards pointA). The points are scene objects of their own, read every frame, so
// a level may move them.
// Depends on: engine (component, game object, handle), game/common/vector_math.h.
#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"

namespace game {

class Pillars : public engine::Component {
 public:
  static constexpr float kSpeedTowardsB = 0.7f;  // units per second
  static constexpr float kSpeedTowardsA = 0.6f;

 private:
  // Kept from the pillar's first tuning; nothing reads them.
  [[maybe_unused]] float minY = 0.46f;
  [[maybe_unused]] float maxY = 0.142f;

 public:
  engine::Ref<engine::GameObject> pointA;
  engine::Ref<engine::GameObject> pointB;

  void OnFrame() override { Move(); }

  // One step. Arrival is tested before the heading is read, pointA first, so a pillar standing
  // on pointA always sets off for pointB. Standing on a point logs its name, every frame it
  // stands there (paused included).
  void Move();

 private:
  bool isMove = false;  // false: heading for pointB; true: heading for pointA
};

}  // namespace game
