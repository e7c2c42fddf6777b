// environment.h: the recycle trigger of a track piece. It sits, with a trigger volume, on a
// child of the piece. 1.5 s after the runner leaves the volume it hands the piece to the level's
// EnvironmentManager, which moves it to the front of the recycle line; a stray piece that has
// reached z = 1000 beyond the recycle line is put back to z = 200 (pieces the line has placed
// are left where it put them, or the ground would end after three recycles). The wait belongs
// to this component: hide the piece meanwhile and it is not recycled.
// Depends on: engine (component, handle, routine), world (EnvironmentManager).
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/routine.h"
#include "game/world/environment_manager.h"

namespace game {

class Environment : public engine::Component {
 public:
  static constexpr float kRecycleDelay = 1.5f;
  static constexpr float kResetThreshold = 1000.0f;
  static constexpr float kResetZ = 200.0f;

  void OnEnable() override;
  void OnFrame() override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  // The leave routine; takes the leaving body's tag, as the body may be gone after the wait.
  engine::Routine RecycleAfterLeaving(std::string tag);

  engine::Ref<EnvironmentManager> environmentManager;
};

}  // namespace game
