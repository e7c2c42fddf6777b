// daily_run_test.cpp: the daily run lays the day's course, keeps the day's best and the streak of
// days in its own file beside the save (never in it), and reads only a record of its own.
// Depends on: app/session.h, common/temp_directory.h, game (daily run, menu, runner).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/session.h"
#include "common/temp_directory.h"
#include "game/data/daily_run.h"
#include "game/data/data_management.h"
#include "game/flow/menu_scene.h"
#include "game/runner/swipes.h"

namespace apptest {
namespace {

constexpr std::int64_t kDay = 20820;  // 2027-01-03

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Played {
  std::uint64_t courseSeed = 0;
  game::DailyRecord record;
  std::int32_t streakBefore = 0;
};

// A daily run on `day`, left to run into what it meets, in `folder` (kept between plays).
Played PlayDaily(const std::string& folder, std::int64_t day) {
  app::Options options;
  options.headless = true;
  app::Session session(options, folder, 1);
  session.Start();
  game::DailyRun& daily = *game::DailyRun::instance;
  daily.clock = [day] { return day * 86400 + 3600; };
  Played played;
  played.streakBefore = daily.streak();
  session.Step();
  game::MenuScene::instance->GoToDailyRun();
  for (int i = 0; i < 60 * 40; ++i) session.Step();
  played.courseSeed = session.engine().courseSeed();
  played.record = daily.record();
  session.Finish();
  return played;
}

TEST(DailyRun, LaysTheDaysCourseAndKeepsItsBestAndStreakBesideTheSave) {
  const ankhtest::TempDirectory folder("ankh-daily");
  const Played first = PlayDaily(folder.path(), kDay);
  EXPECT_EQ(first.courseSeed, game::DailySeed(kDay));
  EXPECT_NE(game::DailySeed(kDay), game::DailySeed(kDay + 1));
  EXPECT_EQ(first.record.day, kDay);
  EXPECT_GT(first.record.best, 0);  // the run ran into something, and its score is the day's best
  EXPECT_EQ(first.record.streak, 1);
  EXPECT_EQ(ReadAll(folder.path() + game::kDailyRunFileName), first.record.Encode());
  EXPECT_EQ(ReadAll(game::DataManagement::instance ? game::DataManagement::instance->SavePath()
                                                   : folder.path() + "/DataManagement.data")
                .find("ankh-daily"),
            std::string::npos);

  const Played again = PlayDaily(folder.path(), kDay);  // the same day: the same course and streak
  EXPECT_EQ(again.courseSeed, first.courseSeed);
  EXPECT_EQ(again.record.streak, 1);
  EXPECT_EQ(again.record.best, first.record.best);  // the same run, no better
  const Played next = PlayDaily(folder.path(), kDay + 1);
  EXPECT_EQ(next.streakBefore, 1);
  EXPECT_EQ(next.record.streak, 2);
  const Played missed = PlayDaily(folder.path(), kDay + 3);
  EXPECT_EQ(missed.streakBefore, 0);  // a day was missed
  EXPECT_EQ(missed.record.streak, 1);
}

TEST(DailyRun, ReadsOnlyARecordOfItsOwn) {
  const game::DailyRecord r{kDay, 120, kDay, 4};
  EXPECT_EQ(game::DailyRecord::Decode(r.Encode()), r);
  for (const std::string& bad : {std::string(""), std::string("ankh-daily 2\nday 1\nbest 0\nplayed 1\nstreak 1\n"),
                                 std::string("ankh-daily 1\nday 1\nbest -5\nplayed 1\nstreak 1\n"),
                                 std::string("ankh-daily 1\nday 1\nbest 5\nplayed 1\n"), r.Encode() + "more",
                                 std::string("ankh-daily 1\nday 99999999999999999999\nbest 5\nplayed 1\nstreak 1\n"),
                                 r.Encode() + std::string(300, ' ')})
    EXPECT_FALSE(game::DailyRecord::Decode(bad)) << bad;
}

}  // namespace
}  // namespace apptest
