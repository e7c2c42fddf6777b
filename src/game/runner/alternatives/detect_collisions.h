// detect_collisions.h: a one-shot catcher: hides whatever enters it, then removes itself.
//
// No level places one: the checkpoints (check_player.h) and the runner's contacts (player.h) do
// the level's catching. It is kept, with its test, for a level that wants a trap of its own.
// Depends on: engine (component).
#pragma once

#include "engine/component.h"

namespace game {

class DetectCollisions : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
