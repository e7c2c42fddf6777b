// detect_collisions.h: a one-shot catcher: hides whatever enters it, then removes itself.
// Depends on: engine (component).
#pragma once

#include "engine/component.h"

namespace game {

class DetectCollisions : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
