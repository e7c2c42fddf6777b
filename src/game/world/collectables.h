// collectables.h: brings back hidden pickups of a list when the level starts: every second
// entry, from the first, up to numOfObjects.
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
