// camera_mover.h: `CAMERA`, a plain mover that pushes its object along its own forward axis at
// two units per second of game time, so a turned object moves the way it faces.
//
// No level builds one: the camera rig (camera_follow.h) moves the camera. It is kept, with its
// tests, as a plain mover for a level that wants a camera on rails.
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
