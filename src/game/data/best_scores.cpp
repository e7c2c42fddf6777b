// best_scores.cpp: the kept best runs (best_scores.h).
// Depends on: best_scores.h, kept_file.h, score_table_file.h, engine.
#include "game/data/best_scores.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/common/persistent_singleton.h"
#include "game/data/score_table_file.h"

namespace game {

void BestScores::OnCreate() {
  if (!ClaimPersistentSingleton(instance, *this)) return;
  const std::string path = engine().DataDirectory() + kBestScoresFileName;
  file_ = std::make_unique<KeptFile>(path, "the best scores", [this] { return engine().EnsureDataDirectory(); });
  const LoadedScores loaded = LoadScoreTable(path, engine().DataReadOnly());
  table_ = loaded.table;
  // A file that could not be moved aside may be someone's only copy: this session keeps its
  // table in memory. Otherwise a fresh file takes the set-aside one's place at once.
  writable_ = !loaded.keptInPlace;
  if (loaded.unreadable && writable_) Write();
}

std::uint64_t BestScores::BeginRun() {
  runDate_ = clock ? clock() : 0;
  return ++lastRunId_;
}

bool BestScores::Record(std::uint64_t run, std::int32_t score, std::int32_t gold, std::int32_t character) {
  ScoreTable others = table_;
  if (run == recordedRun_ && recorded_) others.Remove(*recorded_);
  const bool newBest = score > others.best() || (others.runs().empty() && score > 0);
  const BestRun entry{score, gold, runDate_, character};
  ScoreTable next = others;
  next.Insert(entry);
  recordedRun_ = run;
  recorded_ = entry;
  if (next != table_) {
    table_ = std::move(next);
    Write();
  }
  return newBest;
}

void BestScores::OnFrame() {
  if (file_) file_->Retry();
}

bool BestScores::saved() const { return !heldBack_ && (!file_ || file_->saved()); }

void BestScores::Write() {
  // With another game on the folder, this session's table stays in memory.
  if (!file_ || engine().DataReadOnly()) return;
  if (writable_) file_->Keep(table_.Encode());
  else heldBack_ = true;
}

}  // namespace game
