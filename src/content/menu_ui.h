// menu_ui.h: the menu's panels: the title, counters and main buttons, the best runs, character selection with its
// purchase confirmation and gold prompt, settings, and the dance shop with its own confirmation. Depends on: engine,
// game (flow, shop).
#pragma once

#include "engine/game_object.h"
#include "game/flow/menu_scene.h"

namespace content {

// Everything on `canvas` (the always-present panels) and `menuView` (the main buttons, hidden
// while the menu's run is on), wired to `menu`.
void BuildMenuUi(engine::GameObject& canvas, engine::GameObject& menuView, game::MenuScene& menu);

}  // namespace content
