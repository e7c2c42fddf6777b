// cam.h: a plain mover that pushes its object along the world's +z (the running direction) at
// one unit per second of game time, whichever way the object faces.
// Depends on: engine/component.h.
#pragma once

#include "engine/component.h"

namespace game {

class Cam : public engine::Component {
 public:
  void OnFrame() override;
};

}  // namespace game
