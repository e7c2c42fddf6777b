#include "game/world/scene.h"

namespace game {

engine::Routine Scene::VanishEnvironment(float time) {
  co_await engine::WaitSeconds{time};
  Log("VanishEnvironment");
  // Hiding may take the checkpoint that owns this routine with it; the list is hidden to its
  // end all the same, and the routine ends at its next wait (it has none).
  for (const engine::Ref<engine::GameObject>& object : scenes)
    if (engine::GameObject* o = object.get()) o->SetActive(false);
}

}  // namespace game
