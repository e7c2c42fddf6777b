// players_lists.h: a browsable row of characters in the menu: the children of this object,
// one on show at a time, stepped through with wrap-around by two buttons. Browsing is only
// looking: it neither saves nor selects anything.
// Depends on: engine (component, game object, handle).
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"

namespace game {

class PlayersLists : public engine::Component {
 public:
  // Built once at start-up, in child order; children added or removed later are not seen.
  std::vector<engine::Ref<engine::GameObject>> playersList;
  int playersIndex = 0;

  void OnStart() override;

  void Left();
  void Right();

 private:
  void SetShown(int index, bool shown);
};

}  // namespace game
