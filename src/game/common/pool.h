// pool.h: the rule by which pooled copies (coins, obstacles, effects) are reused: a copy is free
// while it is hidden, and the oldest free copy goes out first.
// Depends on: engine/game_object.h, engine/handle.h.
#pragma once

#include <vector>

#include "engine/game_object.h"
#include "engine/handle.h"

namespace game {

// The first copy in list order that is not active in the scene (hidden itself or under a hidden
// parent), or nullptr when every copy is in use. Copies that are gone or about to go are never
// handed out: showing one would bring back an object the end of the frame deletes.
engine::GameObject* FirstInactive(const std::vector<engine::Ref<engine::GameObject>>& pooled);

}  // namespace game
