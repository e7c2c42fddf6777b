// player_position_in_menu.h: the menu's character display: the characters that can stand on
// show, and the clean-up the character selection runs before it puts the new one up.
// Depends on: engine (component, game object, handle).
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"

namespace game {

class PlayerPositionInMenu : public engine::Component {
 public:
  // Set at start-up rather than on creation. It reads empty once the display is gone, and
  // callers skip their call then.
  static inline engine::Ref<PlayerPositionInMenu> instance;

  std::vector<engine::Ref<engine::GameObject>> players;

  void OnStart() override;

  // Leaves none of `players` on show, so that showing one afterwards shows exactly that one.
  void OrganizePlayers();
};

}  // namespace game
