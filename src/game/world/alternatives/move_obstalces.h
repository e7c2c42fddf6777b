// move_obstalces.h: moves its object forward, along the object's own forward axis, at one
// unit per second of game time.
//
// No level builds one: the level's moving obstacles are the pillars (pillars.h). It is kept,
// with its tests, for a level with obstacles that drift towards the runner.
// Depends on: engine (component).
#pragma once

#include "engine/component.h"

namespace game {

class MoveObstalces : public engine::Component {
 public:
  static constexpr float kSpeed = 1.0f;  // units per second

  void OnFrame() override;
};

}  // namespace game
