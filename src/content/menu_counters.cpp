// menu_counters.cpp: the menu's counters (menu_counters.h).
// Depends on: menu_counters.h, game (data store, best scores).
#include "content/menu_counters.h"

#include <string>

#include "game/data/best_scores.h"
#include "game/data/daily_run.h"
#include "game/data/data_management.h"

namespace content {
namespace {

// Each frame the figures are read from the data store, the best scores and the daily run, and
// passed to Write. Write skips an unset label and leaves equal text untouched.
void Write(const engine::Ref<engine::Text>& label, const std::string& text) {
  if (label && label->text != text) label->text = text;
}

}  // namespace

void MenuCounters::OnFrame() {
  if (const game::DataManagement* store = game::DataManagement::instance.get())
    Write(keysText, std::to_string(store->ankhKey));
  // Without kept scores the label shows 0, whereas the other two labels keep their text when their
  // source is absent.
  const game::BestScores* kept = game::BestScores::instance.get();
  std::string best = "BEST ";
  best += std::to_string(kept ? kept->best() : 0);
  Write(bestText, best);
  if (const game::DailyRun* daily = game::DailyRun::instance.get())
    Write(dailyText, "TODAY " + std::to_string(daily->bestToday()) + "   STREAK " + std::to_string(daily->streak()));
}

}  // namespace content
