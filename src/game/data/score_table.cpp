// score_table.cpp: placing runs in the table and its text form (score_table.h).
// Depends on: score_table.h.
#include "game/data/score_table.h"

#include <algorithm>
#include <sstream>

namespace game {
namespace {

constexpr const char* kHeader = "ankh-runner best scores 1";

// Whether `a` stands above `b` in the table.
bool Above(const BestRun& a, const BestRun& b) { return a.score > b.score || (a.score == b.score && a.date < b.date); }

}  // namespace

bool ScoreTable::Insert(const BestRun& run) {
  if (run.score < 0) return false;
  const auto at = std::upper_bound(runs_.begin(), runs_.end(), run,
                                   [](const BestRun& a, const BestRun& b) { return Above(a, b); });
  if (static_cast<std::size_t>(at - runs_.begin()) >= kMaxRuns) return false;
  runs_.insert(at, run);
  if (runs_.size() > kMaxRuns) runs_.resize(kMaxRuns);
  return true;
}

bool ScoreTable::Remove(const BestRun& run) {
  const auto at = std::find(runs_.begin(), runs_.end(), run);
  if (at == runs_.end()) return false;
  runs_.erase(at);
  return true;
}

std::string ScoreTable::Encode() const {
  std::string text = kHeader;
  text += '\n';
  for (const BestRun& run : runs_)
    text += std::to_string(run.score) + ' ' + std::to_string(run.gold) + ' ' + std::to_string(run.date) + ' ' +
            std::to_string(run.character) + '\n';
  return text;
}

std::optional<ScoreTable> ScoreTable::Decode(const std::string& text) {
  std::istringstream lines(text);
  std::string line;
  if (!std::getline(lines, line) || line != kHeader) return std::nullopt;
  ScoreTable table;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    BestRun run;
    std::string rest;
    if (!(fields >> run.score >> run.gold >> run.date >> run.character) || (fields >> rest)) return std::nullopt;
    if (run.score < 0 || table.runs_.size() >= kMaxRuns) return std::nullopt;
    if (!table.runs_.empty() && Above(run, table.runs_.back())) return std::nullopt;
    table.runs_.push_back(run);
  }
  return table;
}

}  // namespace game
