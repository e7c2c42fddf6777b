// panel_switch.cpp: the open and close handlers.
// Depends on: panel_switch.h, game (flow run handlers: the click and the show).
#include "content/panel_switch.h"

#include "game/flow/run_handlers.h"

namespace content {

void PanelSwitch::Open() {
  game::PlayClick();
  game::Show(panel, true);
}

void PanelSwitch::Close() {
  game::PlayClick();
  game::Show(panel, false);
}

}  // namespace content
