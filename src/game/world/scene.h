// scene.h: the vanish list: scenery objects hidden all at once a little after the runner
// passes a checkpoint.
// Depends on: engine (component, routine).
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/routine.h"

namespace game {

class Scene : public engine::Component {
 public:
  static inline engine::Ref<Scene> instance;
  std::vector<engine::Ref<engine::GameObject>> scenes;

  void OnCreate() override { instance = this; }
  // Waits `time` seconds, logs "VanishEnvironment", then hides every object of the list. The
  // caller starts it on a component of its own, which owns it.
  engine::Routine VanishEnvironment(float time);
};

}  // namespace game
