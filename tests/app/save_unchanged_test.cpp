// save_unchanged_test.cpp: the loop around the run (the kept best scores, the first runs'
// hints) keeps its data elsewhere: the same headless play, with a seed, leaves a save file byte
// for byte the same with them as without them.
// Depends on: app/session.h, common/temp_directory.h, game (the data store, the best scores).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/session.h"
#include "common/temp_directory.h"
#include "game/data/best_scores.h"
#include "game/data/data_management.h"
#include "game/data/score_table_file.h"
#include "game/flow/gameplay_controller.h"
#include "game/runner/swipes.h"

namespace apptest {
namespace {

struct Played {
  std::string save;
  bool bestScoresFile = false;
  int framesWithAHint = 0;
  int runsEnded = 0;
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Four minutes of the human-like autopilot from a first start, each run ended by a pillar or,
// at the latest, a minute in (the same moments in both plays), so that runs go to the best
// scores. Without the loop, the hints count every move as made and the best scores are taken
// out of each level as it loads.
Played Play(bool withTheLoop) {
  ankhtest::TempDirectory folder("ankh-save-unchanged");
  app::Options options;
  options.headless = true;
  options.seconds = 240.0;
  options.bot = app::BotSkill::Human;
  app::Session session(options, folder.path(), 20251225);
  session.Start();
  engine::Engine& engine = session.engine();
  if (!withTheLoop) engine.movesMade() = {true, true, true};
  Played played;
  const auto frames = static_cast<long>(options.seconds / session.FrameSeconds());
  const long minute = static_cast<long>(60.0 / session.FrameSeconds());
  for (long i = 0; i < frames; ++i) {
    const game::Swipes* runner = game::Swipes::instance.get();
    if (i % minute == minute - 1 && runner && !runner->isGameover && game::GameplayController::instance)
      game::GameplayController::instance->GameoverSystem();
    session.Step();
    if (!withTheLoop) {
      if (game::BestScores* kept = game::BestScores::instance.get()) kept->gameObject().Destroy();
    } else {
      for (const char* hint : {"Sideways Hint", "Jump Hint", "Roll Hint"})
        if (engine.FindByName(hint)) ++played.framesWithAHint;
    }
  }
  played.runsEnded = session.Finish().runsEnded;
  played.save = ReadAll(game::DataManagement::instance->SavePath());
  played.bestScoresFile = std::filesystem::exists(folder.path() + game::kBestScoresFileName);
  return played;
}

TEST(SaveFile, IsByteForByteTheSameWithOrWithoutTheBestScoresAndHints) {
  const Played with = Play(true);
  const Played without = Play(false);
  // The loop did its part: runs ended into the best scores' own file, and hints came up.
  EXPECT_GE(with.runsEnded, 1);
  EXPECT_TRUE(with.bestScoresFile);
  EXPECT_GT(with.framesWithAHint, 0);
  EXPECT_FALSE(without.bestScoresFile);
  // The same play all the same, and the same save to the byte.
  EXPECT_EQ(with.runsEnded, without.runsEnded);
  ASSERT_FALSE(with.save.empty());
  EXPECT_EQ(with.save.size(), without.save.size());
  EXPECT_TRUE(with.save == without.save) << "the save files differ";
}

}  // namespace
}  // namespace apptest
