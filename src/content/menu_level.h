// menu_level.h: the "Menu" level: the character on show, the shops and settings, the rewarded
// adverts, and a run of its own that play switches to in place.
// Depends on: engine.
#pragma once

#include "engine/engine.h"

namespace content {

inline constexpr const char* kMenuLevel = "Menu";

void BuildMenuLevel(engine::Engine& engine);

}  // namespace content
