#include "game/runner/alternatives/detect_collisions.h"

#include "engine/game_object.h"

namespace game {

void DetectCollisions::OnTriggerEnter(engine::Collider& other) {
  other.gameObject().SetActive(false);
  gameObject().Destroy();  // at the end of the frame: nothing is deleted inside a notification
}

}  // namespace game
