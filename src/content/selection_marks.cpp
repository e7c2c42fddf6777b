// selection_marks.cpp: the selection marks (selection_marks.h).
// Depends on: selection_marks.h, game (data store).
#include "content/selection_marks.h"

#include "game/data/data_management.h"

namespace content {

void SelectionMarks::Follow() {
  const game::DataManagement* store = game::DataManagement::instance.get();
  const int selected = store ? store->selectedPlayers : -1;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    engine::GameObject* mark = marks[i].get();
    const bool on = static_cast<int>(i) == selected;
    if (mark && mark->activeSelf() != on) mark->SetActive(on);
  }
}

}  // namespace content
