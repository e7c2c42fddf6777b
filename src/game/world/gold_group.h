// gold_group.h: one gold group on the track: a trigger volume with a set of coins. A little
// after the runner passes through, its collected coins come back and the group hides, which
// frees it in the pool; an "InsidePlayer" body passing through also pushes later placements
// further on. A repeating call shows the group again where it last stood.
//
// The group's object carries the trigger volume; the coins are its children, tagged "Gold",
// and are hidden by the runner's contact handler when picked up.
// Depends on: engine (component, collider, game object, handle, routine),
// game/world/objects_manager.h.
#pragma once

#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/routine.h"

namespace game {

class GoldGroup : public engine::Component {
 public:
  static constexpr float kVanishAfter = 1.5f;   // seconds after the runner enters
  static constexpr float kRespawnAfter = 2.0f;  // seconds after an "InsidePlayer" body enters
  static constexpr float kForwardJump = 10.0f;  // added to the spawner's zPos by a respawn
  static constexpr float kAppearFirst = 3.0f;
  static constexpr float kAppearEvery = 5.0f;

  static inline engine::Ref<GoldGroup> instance;

  std::vector<engine::Ref<engine::GameObject>> golds;  // the group's coins

  void OnCreate() override;
  void OnStart() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void Appear();
  // Started by the group on itself; each ends early if the group is hidden during its wait.
  engine::Routine Vanish(float time);
  engine::Routine RespawnGoldForward(float time);

 private:
  void RestoreCoinsAndHide(std::string_view line);
};

}  // namespace game
