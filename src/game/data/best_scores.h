// best_scores.h: the best runs kept on this device, a persistent singleton beside the data
// store ("Best Scores"). It reads its file (score_table_file.h) once, when it is created, and
// writes it only when a run makes the table. The save record is never touched: the best score
// lives here alone.
//
// A run that is continued after a game over is one run: each game over records it again with
// its score so far, in place of what it recorded before.
// Depends on: engine (component, game object), kept_file.h, score_table.h, score_table_file.h.
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>

#include "engine/component.h"
#include "engine/handle.h"
#include "game/data/kept_file.h"
#include "game/data/score_table.h"

namespace game {

class BestScores : public engine::Component {
 public:
  static inline engine::Ref<BestScores> instance;

  // Seconds since 1970 for a run's date; the wall clock unless a test or a replay sets it.
  std::function<std::int64_t()> clock = [] { return static_cast<std::int64_t>(std::time(nullptr)); };

  void OnCreate() override;
  // A write that failed is tried again (KeptFile), so runs made while the disk was full reach
  // the file once it takes them.
  void OnFrame() override;

  // A new run begins: later records of it replace each other.
  std::uint64_t BeginRun();
  // Records the run's score so far. True when it beats every other run in the table (a new
  // best); the file is written when the table changed.
  bool Record(std::uint64_t run, std::int32_t score, std::int32_t gold, std::int32_t character);

  const ScoreTable& table() const { return table_; }
  // The best score so far, 0 with none.
  std::int32_t best() const { return table_.best(); }
  // False while the table on disk is not this one: its write failed and waits to be tried
  // again, or an unreadable file that could not be moved keeps it from being written.
  bool saved() const;
  // The file's writer, for tests (null in a duplicate that removed itself).
  KeptFile* file() { return file_.get(); }

 private:
  void Write();

  ScoreTable table_;
  std::uint64_t lastRunId_ = 0;
  std::uint64_t recordedRun_ = 0;
  std::optional<BestRun> recorded_;  // what that run put in the table last
  std::int64_t runDate_ = 0;
  bool writable_ = true;   // false while an unreadable file that could not be moved is in place
  bool heldBack_ = false;  // ... and the table changed meanwhile
  std::unique_ptr<KeptFile> file_;
};

}  // namespace game
