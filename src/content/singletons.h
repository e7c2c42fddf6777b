// singletons.h: what every level holds: the progress store, the ads controller, the click-sound
// player (each kept from the first level that makes it) and the swipe detector.
// Depends on: engine.
#pragma once

#include "engine/engine.h"

namespace content {

void AddSingletons(engine::Engine& engine);

}  // namespace content
