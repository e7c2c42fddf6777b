// score_table.h: the ten best runs kept on this device: each run's score, the gold it picked
// up, when it was played and with which character, best first. Plain data with its text form;
// the file and the game's use of it live elsewhere (score_table_file.h, best_scores.h).
//
// The text form, one run a line after a header:
//
//   ankh-runner best scores 1
//   412 37 1767225600 3
//
// (score, gold, date in seconds since 1970, character index).
// Depends on: nothing but the standard library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct BestRun {
  std::int32_t score = 0;
  std::int32_t gold = 0;
  std::int64_t date = 0;
  std::int32_t character = 0;
  bool operator==(const BestRun&) const = default;
};

class ScoreTable {
 public:
  static constexpr std::size_t kMaxRuns = 10;

  // Puts the run in its place if it makes the table: best score first, and among equal scores
  // the earlier run first (a tie does not push out an older run). True when the table changed.
  bool Insert(const BestRun& run);
  // Takes out one run equal to `run`; true when there was one.
  bool Remove(const BestRun& run);

  const std::vector<BestRun>& runs() const { return runs_; }
  // The best score, 0 for an empty table.
  std::int32_t best() const { return runs_.empty() ? 0 : runs_.front().score; }
  bool operator==(const ScoreTable&) const = default;

  std::string Encode() const;
  // The table of a text made by Encode; nullopt for anything else (a wrong header, a line that
  // is not four numbers, a negative score, more than kMaxRuns runs, runs out of order).
  static std::optional<ScoreTable> Decode(const std::string& text);

 private:
  std::vector<BestRun> runs_;
};

}  // namespace game
