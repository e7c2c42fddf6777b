// score_table.cpp: placing runs in the table and its text form (score_table.h).
// Depends on: score_table.h, save_file.h (the text's lines).
#include "game/data/score_table.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>
#include <system_error>
#include <vector>

#include "game/data/save_file.h"

namespace game {
namespace {

constexpr const char* kHeader = "ankh-runner best scores 1";

// One number and the spaces before it, as a stream reads it (a '+' or '-' sign, then digits that
// fit), moving `at` past it; false when there is none.
template <class Integer>
bool ReadNumber(const std::string& line, std::size_t& at, Integer& value) {
  while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at]))) ++at;
  if (at + 1 < line.size() && line[at] == '+' && line[at + 1] != '-') ++at;
  const auto [end, error] = std::from_chars(line.data() + at, line.data() + line.size(), value);
  if (error != std::errc()) return false;
  at = static_cast<std::size_t>(end - line.data());
  return true;
}

// The line's numbers, all of them and nothing else but spaces.
template <class... Integers>
bool ReadFields(const std::string& line, Integers&... values) {
  std::size_t at = 0;
  if (!(ReadNumber(line, at, values) && ...)) return false;
  while (at < line.size() && std::isspace(static_cast<unsigned char>(line[at]))) ++at;
  return at == line.size();
}

// Whether `a` stands above `b` in the table.
bool Above(const BestRun& a, const BestRun& b) { return a.score > b.score || (a.score == b.score && a.date < b.date); }

}  // namespace

bool ScoreTable::Insert(const BestRun& run) {
  if (run.score < 0) return false;
  const auto at =
      std::upper_bound(runs_.begin(), runs_.end(), run, [](const BestRun& a, const BestRun& b) { return Above(a, b); });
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
  // Read without the stream library (on the page it and its locales were a tenth of
  // game.wasm): the header line, then lines of four whole numbers apart by spaces; an empty
  // line is odd, but not the end after the last newline.
  const std::vector<std::string> lines = TextLines(text);
  if (lines.empty() || lines.front() != kHeader) return std::nullopt;
  ScoreTable table;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    BestRun run;
    if (!ReadFields(lines[i], run.score, run.gold, run.date, run.character)) return std::nullopt;
    if (run.score < 0 || table.runs_.size() >= kMaxRuns) return std::nullopt;
    if (!table.runs_.empty() && Above(run, table.runs_.back())) return std::nullopt;
    table.runs_.push_back(run);
  }
  return table;
}

}  // namespace game
