// daily_run.h: the daily run, a persistent singleton beside the data store ("Daily Run"): the
// course of the day's seed (from the UTC date alone, the same for every player that day), its
// best of the day, kept apart from the best runs, and the streak of days played in a row. It
// lives in its own small file beside the save (kept_file.h: written whole, crash-safe, retried),
// never in the save.
//
// Entering the daily run fixes the engine's course to the day's; a plain run from the menu lets
// it go again (to what it was before: a challenge's course stays). Each game over of a daily
// run records its score as the day's best when it beats it.
// Depends on: engine (component, engine), kept_file.h, save_file.h (reading bounded files).
#pragma once

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "game/data/kept_file.h"

namespace game {

inline constexpr const char* kDailyRunFileName = "/daily-run.txt";

struct DailyRecord {
  std::int64_t day = -1;  // the day of `best` (days since 1970-01-01, UTC)
  std::int32_t best = 0;  // the best score of that day's daily run
  std::int64_t lastPlayed = -1;
  std::int32_t streak = 0;  // days in a row with a daily run played, up to lastPlayed
  bool operator==(const DailyRecord&) const = default;
  std::string Encode() const;
  // The record in `text`, or none when it is not one (bounded: at most kMaxBytes are looked at).
  static std::optional<DailyRecord> Decode(const std::string& text);
  static constexpr std::size_t kMaxBytes = 256;
};

// The UTC day of a time, and the course seed of a day: the same everywhere.
std::int64_t DayOf(std::int64_t unixSeconds);
std::uint64_t DailySeed(std::int64_t day);

class DailyRun : public engine::Component {
 public:
  static inline engine::Ref<DailyRun> instance;

  // Seconds since 1970; the wall clock unless a test sets it.
  std::function<std::int64_t()> clock = [] { return static_cast<std::int64_t>(std::time(nullptr)); };

  void OnCreate() override;
  void OnFrame() override;

  // The menu's DAILY RUN: today's course from now on, a day played.
  void Enter();
  // A plain run: the course the engine had before.
  void Leave();
  bool playing() const { return playing_; }
  // A game over with the run's score: the day's best when a daily run beats it (the watch in
  // game/flow/daily_run_watch.h tells it, the frame the run ends).
  void GameOver(float score);

  std::int64_t today() const { return DayOf(clock ? clock() : 0); }
  // Today's best (0 on a day not played yet) and the streak as of today (0 once a day was missed).
  std::int32_t bestToday() const;
  std::int32_t streak() const;
  const DailyRecord& record() const { return record_; }
  KeptFile* file() { return file_.get(); }

 private:
  void Write();
  DailyRecord record_;
  bool playing_ = false;
  std::optional<std::uint64_t> courseBefore_;
  std::unique_ptr<KeptFile> file_;
};

}  // namespace game
