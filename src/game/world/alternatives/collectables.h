// collectables.h: brings back hidden pickups of a list when the level starts: every second
// entry, from the first, up to numOfObjects.
//
// No level builds one: the gold placement (objects_manager.h, gold_group.h) shows the level's
// pickups. It is kept, with its tests, for a level with a fixed list of pickups.
// Depends on: engine (component, game object, handle).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"

namespace game {

class Collectables : public engine::Component {
 public:
  std::vector<engine::Ref<engine::GameObject>> collectables;
  std::int32_t numOfObjects = 0;  // at most the length of the list

  void OnStart() override;
};

}  // namespace game
