// best_scores_board.cpp: the best-runs panel (best_scores_board.h).
// Depends on: best_scores_board.h, characters.h, game (best scores).
#include "content/best_scores_board.h"

#include <ctime>
#include <string>

#include "content/characters.h"
#include "game/data/best_scores.h"

namespace content {
namespace {

// "25 Dec 2026", in UTC so that every device shows a run the same way.
std::string Day(std::int64_t date) {
  const std::time_t t = static_cast<std::time_t>(date);
  std::tm parts{};
  if (!gmtime_r(&t, &parts)) return "";
  char text[32];
  return std::strftime(text, sizeof text, "%d %b %Y", &parts) ? text : "";
}

std::string Row(std::size_t place, const game::BestRun& run) {
  std::string row = std::to_string(place + 1);
  row += ".  ";
  row += std::to_string(run.score);
  row += "   +";
  row += std::to_string(run.gold);
  row += " gold   ";
  row += CharacterName(run.character);
  row += "   ";
  row += Day(run.date);
  return row;
}

}  // namespace

void BestScoresBoard::OnFrame() {
  const game::BestScores* kept = game::BestScores::instance.get();
  const std::size_t count = kept ? kept->table().runs().size() : 0;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i]) continue;
    std::string text;
    if (i < count) text = Row(i, kept->table().runs()[i]);
    else if (i == 0) text = "No runs yet: your first one goes here";
    if (rows[i]->text != text) rows[i]->text = text;
  }
}

}  // namespace content
