// cam.h: a plain mover that pushes its object along the world's +z (the running direction) at
// one unit per second of game time, whichever way the object faces.
//
// No level builds one: the camera rig (camera_follow.h) moves the camera. It is kept, with its
// tests, as a plain mover for a level that wants a camera on rails.
// Depends on: engine/component.h.
#pragma once

#include "engine/component.h"

namespace game {

class Cam : public engine::Component {
 public:
  void OnFrame() override;
};

}  // namespace game
