// players_lists.cpp: building the row and stepping through it.
// Depends on: players_lists.h.
#include "game/shop/players_lists.h"

namespace game {

void PlayersLists::OnStart() {
  playersList.clear();
  for (engine::GameObject* child : gameObject().children()) playersList.emplace_back(child);
  for (const engine::Ref<engine::GameObject>& entry : playersList)
    if (engine::GameObject* character = entry.get()) character->SetActive(false);
  // An object without children shows nothing, and Left and Right leave it so.
  SetShown(0, true);
}

void PlayersLists::Left() {
  const int count = static_cast<int>(playersList.size());
  if (count == 0) return;
  SetShown(playersIndex, false);
  --playersIndex;
  // Also catches a position the level set beyond the end, which would otherwise never wrap.
  if (playersIndex < 0 || playersIndex >= count) playersIndex = count - 1;
  SetShown(playersIndex, true);
}

void PlayersLists::Right() {
  const int count = static_cast<int>(playersList.size());
  if (count == 0) return;
  SetShown(playersIndex, false);
  ++playersIndex;
  if (playersIndex >= count || playersIndex < 0) playersIndex = 0;
  SetShown(playersIndex, true);
}

void PlayersLists::SetShown(int index, bool shown) {
  if (index < 0 || index >= static_cast<int>(playersList.size())) return;
  if (engine::GameObject* character = playersList[static_cast<std::size_t>(index)].get()) character->SetActive(shown);
}

}  // namespace game
