// camera_mover.h: `CAMERA`, a plain mover that pushes its object along its own forward axis at
// two units per second of game time, so a turned object moves the way it faces.
// Depends on: engine/component.h.
#pragma once

#include "engine/component.h"

namespace game {

class CAMERA : public engine::Component {
 public:
  static constexpr float kSpeed = 2.0f;  // units per second

  void OnFrame() override;
};

}  // namespace game
