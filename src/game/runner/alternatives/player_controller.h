// player_controller.h: a keyboard controller that slides the object sideways on the
// "Horizontal" axis, keeps it within 20 units of x = 0, and drops a gold group from the gold
// pool at its feet on Space.
//
// No level builds one: the runner controller (swipes.h) moves the runner. It is kept, with its
// tests, as a keyboard test bed for the gold pool.
// Depends on: engine (component); its source on game/world/gold_object_pooler.h.
#pragma once

#include "engine/component.h"

namespace game {

class PlayerController : public engine::Component {
 public:
  float horizontalInput = 0.0f;  // run-time: this frame's axis value
  // Fixed: the level does not configure these.
  const float speed = 20.0f;   // units per second
  const float xRange = 20.0f;  // units either side of x = 0

  void OnFrame() override;
};

}  // namespace game
