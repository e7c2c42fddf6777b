// levels.h: the game's levels, "Menu" and "Gameplay", built from the game's components.
// Depends on: engine, game.
#pragma once

#include "engine/engine.h"

namespace content {

inline constexpr const char* kFirstLevel = "Menu";

// Registers "Menu" and "Gameplay" with the engine.
void RegisterLevels(engine::Engine& engine);

}  // namespace content
