/*
 * Looks up the Scene once at creation, then starts its delayed vanish routine whenever an object
 * tagged "Player" enters the trigger.
 */
#include "game/runner/check_player.h"

#include "engine/engine.h"

namespace game {

void CheckPlayer::OnCreate() { scene = engine().FindComponent<Scene>(); }

void CheckPlayer::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag != "Player") return;
  Log("Player passed, Create NEW environment");
  if (scene) StartRoutine(scene->VanishEnvironment(1.5f));  // each pass its own wait
}

}  // namespace game
