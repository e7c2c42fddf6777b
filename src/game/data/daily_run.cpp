// daily_run.cpp: the day's course, its best and the streak (daily_run.h).
// Depends on: daily_run.h, save_file.h, engine.
#include "game/data/daily_run.h"

#include <charconv>
#include <cmath>
#include <type_traits>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/common/persistent_singleton.h"
#include "game/data/save_file.h"

namespace game {

std::string DailyRecord::Encode() const {
  // Plain strings, not streams: on the page the stream library and its locales cost a tenth of
  // game.wasm.
  return "ankh-daily 1\nday " + std::to_string(day) + "\nbest " + std::to_string(best) + "\nplayed " +
         std::to_string(lastPlayed) + "\nstreak " + std::to_string(streak) + "\n";
}

std::optional<DailyRecord> DailyRecord::Decode(const std::string& text) {
  if (text.size() > kMaxBytes) return std::nullopt;
  // Only what Encode writes: the header, then "name number" lines in its order, nothing more.
  const std::vector<std::string> lines = TextLines(text);
  if (lines.size() != 5 || lines[0] != "ankh-daily 1") return std::nullopt;
  DailyRecord r;
  const auto field = [](const std::string& line, const char* name, auto& value, long long low, long long high) {
    const std::string prefix = std::string(name) + ' ';
    if (line.size() <= prefix.size() || line.compare(0, prefix.size(), prefix) != 0) return false;
    const char* begin = line.data() + prefix.size();
    const char* end = line.data() + line.size();
    long long v = 0;
    const auto [at, error] = std::from_chars(begin, end, v);
    if (error != std::errc() || at != end || v < low || v > high) return false;
    value = static_cast<std::remove_reference_t<decltype(value)>>(v);
    return true;
  };
  constexpr long long kDays = 1000000000LL;
  if (!field(lines[1], "day", r.day, -1, kDays) || !field(lines[2], "best", r.best, 0, 2147483647LL) ||
      !field(lines[3], "played", r.lastPlayed, -1, kDays) || !field(lines[4], "streak", r.streak, 0, 2147483647LL))
    return std::nullopt;
  return r;
}

std::int64_t DayOf(std::int64_t unixSeconds) {
  return unixSeconds >= 0 ? unixSeconds / 86400 : -((-unixSeconds + 86399) / 86400);
}

std::uint64_t DailySeed(std::int64_t day) {
  // SplitMix64 of the day: days far apart in their courses.
  std::uint64_t z = static_cast<std::uint64_t>(day) * 0x9e3779b97f4a7c15ull + 0xda11e5u;
  z = (z ^ (z >> 30u)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27u)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31u);
}

void DailyRun::OnCreate() {
  if (!ClaimPersistentSingleton(instance, *this)) return;
  const std::string path = engine().DataDirectory() + kDailyRunFileName;
  file_ = std::make_unique<KeptFile>(path, "the daily run", [this] { return engine().EnsureDataDirectory(); });
  const FileRead read = ReadRegularFile(path, DailyRecord::kMaxBytes + 1);
  // A file that is not a record starts the days afresh; it is written over at the next day played.
  if (read.status == FileRead::Status::Read) {
    const std::string text(read.bytes.begin(), read.bytes.end());
    if (auto r = DailyRecord::Decode(text)) record_ = *r;
  }
}

void DailyRun::Enter() {
  if (!playing_) courseBefore_ = engine().fixedCourse();
  playing_ = true;
  const std::int64_t day = today();
  engine().FixCourse(DailySeed(day));
  if (record_.lastPlayed != day) {
    record_.streak = record_.lastPlayed == day - 1 ? record_.streak + 1 : 1;
    record_.lastPlayed = day;
  }
  if (record_.day != day) {
    record_.day = day;
    record_.best = 0;
  }
  Write();
}

void DailyRun::Leave() {
  if (!playing_) return;
  playing_ = false;
  engine().FixCourse(courseBefore_);
}

std::int32_t DailyRun::bestToday() const { return record_.day == today() ? record_.best : 0; }

std::int32_t DailyRun::streak() const {
  const std::int64_t day = today();
  return record_.lastPlayed == day || record_.lastPlayed == day - 1 ? record_.streak : 0;
}

void DailyRun::OnFrame() {
  if (file_) file_->Retry();
}

void DailyRun::GameOver(float score) {
  if (!playing_) return;
  const std::int64_t day = today();
  if (!std::isfinite(score) || score < 0.0f || score >= 2.0e9f) return;
  const auto whole = static_cast<std::int32_t>(std::lround(score));
  if (record_.day != day) {
    record_.day = day;
    record_.best = 0;
  }
  if (whole > record_.best) {
    record_.best = whole;
    Write();
  }
}

void DailyRun::Write() {
  // With another game on the folder, the day stays in memory.
  if (!file_ || engine().DataReadOnly()) return;
  file_->Keep(record_.Encode());
}

}  // namespace game
