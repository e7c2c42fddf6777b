// environment_repeating.cpp: where the loop starts, how long it is, and the snap back.
// Depends on: environment_repeating.h, engine (game object, transform), physics/colliders.h.
#include "game/world/environment_repeating.h"

#include "engine/game_object.h"
#include "engine/transform.h"
#include "physics/colliders.h"

namespace game {

void EnvironmentRepeating::OnStart() {
  startPos = transform().position();
  // The box's own size, before the object's scale. Without a box the loop has no length and
  // the object snaps back as soon as it is behind its start.
  if (const auto* box = gameObject().GetComponent<physics::BoxCollider>()) repeatWidth = box->size.z * 0.5f;
}

void EnvironmentRepeating::OnFrame() {
  if (transform().position().z < startPos.z - repeatWidth) transform().SetPosition(startPos);
}

}  // namespace game
