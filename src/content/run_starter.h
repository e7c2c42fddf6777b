// run_starter.h: shows the run's late objects once the run's character exists.
//
// The run controller makes the character at its start-up, but the gold spawner looks for
// "Player" and the camera rig for "DEFAULT BOY" when they are created. Those objects are built
// hidden and this component, added after the controller (start-ups run in creation order),
// shows them from its own start-up.
// Depends on: engine.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"

namespace content {

class RunStarter : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> showAfterRunner;

  void OnStart() override;
};

}  // namespace content
