// check_player.h: a checkpoint: when the runner passes through it, the level's vanish list is
// hidden 1.5 s later. The wait belongs to the checkpoint: hide or destroy the checkpoint in the
// meantime and nothing is hidden.
// Depends on: engine (component), world (Scene).
#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "game/world/scene.h"

namespace game {

class CheckPlayer : public engine::Component {
 public:
  engine::Ref<Scene> scene;

  void OnCreate() override;
  void OnTriggerEnter(engine::Collider& other) override;
};

}  // namespace game
