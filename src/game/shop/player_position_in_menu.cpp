// player_position_in_menu.cpp: the display's handle and its clean-up.
// Depends on: player_position_in_menu.h.
#include "game/shop/player_position_in_menu.h"

namespace game {

void PlayerPositionInMenu::OnStart() { instance = this; }

void PlayerPositionInMenu::OrganizePlayers() {
  for (const engine::Ref<engine::GameObject>& entry : players) {
    engine::GameObject* character = entry.get();
    // Only what is really on show: a character under a hidden parent keeps its own flag, so it
    // comes back as it was when the parent is shown again.
    if (character && character->activeInHierarchy()) character->SetActive(false);
  }
}

}  // namespace game
