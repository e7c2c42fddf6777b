// environment_moving.h: scenery that scrolls backwards along its own forward direction at a
// steady speed, on game time, so it stands still while the game is paused.
// Depends on: engine (component).
#pragma once

#include "engine/component.h"

namespace game {

class EnvironmentMoving : public engine::Component {
 public:
  float speed = 0.0f;  // units per second; 0 keeps the object still

  void OnFrame() override;
};

}  // namespace game
