// gameplay_level.h: the "Gameplay" level: one run, from the first frame.
// Depends on: engine.
#pragma once

#include "engine/engine.h"

namespace content {

inline constexpr const char* kGameplayLevel = "Gameplay";

void BuildGameplayLevel(engine::Engine& engine);

}  // namespace content
