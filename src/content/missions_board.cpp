// missions_board.cpp: the missions panel (missions_board.h).
// Depends on: missions_board.h, game (missions).
#include "content/missions_board.h"

#include <string>

#include "game/data/missions.h"

namespace content {
namespace {

// Skips an empty label, and assigns only when the text differs, so calling this every frame leaves
// an unchanged label untouched.
void Put(engine::Text* label, const std::string& text) {
  if (label && label->text != text) label->text = text;
}

}  // namespace

// Polls the missions each frame; while no instance exists, the labels keep their last text.
void MissionsBoard::OnFrame() {
  const game::Missions* missions = game::Missions::instance.get();
  if (!missions) return;
  const auto& list = missions->list().missions();
  for (std::size_t i = 0; i < list.size(); ++i) {
    const game::Mission& m = list[i];
    // Rows pair with missions by index, and each vector is bounds-checked separately, so their
    // lengths may differ; surplus rows are not cleared.
    if (i < tasks.size()) Put(tasks[i].get(), m.Text());
    if (i < progress.size())
      Put(progress[i].get(), std::to_string(m.progress) + " / " + std::to_string(m.Target()) + "   +" +
                                 std::to_string(m.Reward()) + " GOLD");
  }
  Put(done.get(), "MISSIONS DONE: " + std::to_string(missions->list().done()));
}

}  // namespace content
