// session_saved_test.cpp: the headless summary's "saved" covers every file the session keeps:
// false while the best scores cannot be written, true again once they are, the game running on.
// Depends on: app/session.h, game/data/best_scores.h, common/temp_directory.h, GoogleTest.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <string>

#include "app/options.h"
#include "app/session.h"
#include "common/temp_directory.h"
#include "game/data/best_scores.h"
#include "game/data/save_file.h"
#include "game/data/score_table_file.h"

namespace apptest {
namespace {

TEST(Summary, IsNotSavedWhileTheBestScoresCannotBeWritten) {
  const ankhtest::TempDirectory dir("ankh-session");
  app::Options options;
  options.headless = true;
  options.bot = app::BotSkill::None;
  app::Session session(options, dir.path(), 5);
  session.Start();
  session.Step();
  game::BestScores* kept = game::BestScores::instance.get();
  ASSERT_TRUE(kept);
  bool full = true;
  kept->file()->writer = [&](const std::string& path, const std::string& bytes) {
    if (!full) return game::ReplaceFileWhole(path, bytes);
    errno = ENOSPC;
    return false;
  };
  testing::internal::CaptureStderr();
  kept->Record(kept->BeginRun(), 594, 12, 0);
  session.Step();
  testing::internal::GetCapturedStderr();
  EXPECT_FALSE(session.Finish().saved);

  full = false;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0750), 0);
  session.Step();
  EXPECT_TRUE(session.Finish().saved);
  EXPECT_EQ(game::LoadScoreTable(dir.path() + game::kBestScoresFileName).table.best(), 594);
}

}  // namespace
}  // namespace apptest
