// spin_players.h: turns a character on show steadily in place. The turn is per physics step,
// so it follows scaled time and stands still while the game is paused.
// Depends on: engine (component, math).
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace game {

class SpinPlayers : public engine::Component {
 public:
  engine::Vec3 pos{0.0f, 1.0f, 0.0f};  // the axis, in the object's own frame
  float speed = 3.0f;                  // degrees per physics step

  void OnPhysicsStep() override;
};

}  // namespace game
