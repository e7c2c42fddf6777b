// two_games_test.cpp: two games on one data folder. The first keeps the folder for as long as
// it plays; a second, started from the command line as a player would start it while the first
// plays on, plays from what the folder holds and writes nothing into it; the first's progress
// is then whole on disk, and the folder is free again once it ends.
// Depends on: app (data_folder.h, session.h), game (nrbf, the save file), the ankh-runner binary
// (ANKH_RUNNER), common/temp_directory.h, nlohmann-json, GoogleTest.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/data_folder.h"
#include "app/session.h"
#include "common/temp_directory.h"
#include "game/data/game_data_manager.h"
#include "game/data/nrbf.h"
#include "game/data/save_file.h"
#include "game/data/score_table_file.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::int32_t GoldIn(const std::string& save) {
  const std::string bytes = ReadAll(save);
  const game::nrbf::Decoded decoded =
      game::nrbf::Read(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  return decoded.record ? decoded.record->GetCoinScore() : -1;
}

// The game's own binary, headless on `folder`: its summary, and what it said on standard error.
struct Played {
  int status = -1;
  nlohmann::json summary;
  std::string err;
};

Played PlayBeside(const std::string& folder, const ankhtest::TempDirectory& out, const char* seconds) {
  const std::string summary = out / "summary.json", err = out / "stderr.txt";
  const std::string command = std::string("'") + ANKH_RUNNER + "' --headless --bot human --seed 6 --seconds " +
                              seconds + " --data-dir '" + folder + "' > '" + summary + "' 2> '" + err + "'";
  Played played;
  played.status = std::system(command.c_str());
  played.summary = nlohmann::json::parse(ReadAll(summary), nullptr, false);
  played.err = ReadAll(err);
  return played;
}

TEST(TwoGames, TheSecondOnAFolderKeepsNothingAndTheFirstKeepsAllItsGold) {
  const ankhtest::TempDirectory data("ankh-two-games"), out("ankh-two-games-out");
  const std::string save = data / "DataManagement.data", scores = data.path() + game::kBestScoresFileName;
  game::GameDataManager record;
  record.SetCoinScore(12345);
  const std::vector<std::uint8_t> bytes = game::nrbf::Write(record);
  ASSERT_TRUE(game::SaveFile(save).Write(bytes.data(), bytes.size()));
  ASSERT_EQ(GoldIn(save), 12345);

  app::Options options;
  options.headless = true;
  options.bot = app::BotSkill::Perfect;
  options.dataDirectory = data.path();
  app::Summary first;
  {
    const app::RunDataFolder folder(options);
    app::Session session(options, folder.path(), 1, folder.inUse());
    session.Start();
    const int halfMinute = static_cast<int>(30.0 / session.FrameSeconds());
    for (int i = 0; i < halfMinute; ++i) session.Step();
    const std::string before = ReadAll(save);
    ASSERT_GT(GoldIn(save), 12345);  // the first game is saving as it plays

    // Two minutes of the second game, long enough for runs that would make the best scores.
    const Played second = PlayBeside(data.path(), out, "120");
    ASSERT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(ReadAll(save), before);  // not a byte of it
    EXPECT_FALSE(fs::exists(scores));
    EXPECT_GE(second.summary.value("runsEnded", 0), 1);
    EXPECT_GT(second.summary.value("gold", 0), GoldIn(save));  // it played on from the first's progress
    EXPECT_EQ(second.summary.value("saved", true), false);
    EXPECT_EQ(second.summary.value("folderInUse", false), true);
    EXPECT_EQ(second.err, "ankh-runner: the data folder " + data.path() +
                              " is in use by another game: playing on without saving anything\n");

    for (int i = 0; i < halfMinute; ++i) session.Step();
    first = session.Finish();
  }
  EXPECT_TRUE(first.saved);
  EXPECT_FALSE(first.folderInUse);
  EXPECT_GT(first.gold, 12345);
  EXPECT_EQ(GoldIn(save), first.gold);

  // The lock went with the first game: the next one keeps what it earns.
  const Played next = PlayBeside(data.path(), out, "30");
  ASSERT_EQ(next.status, 0) << next.err;
  EXPECT_EQ(next.summary.value("saved", false), true);
  EXPECT_EQ(next.summary.value("folderInUse", true), false);
  EXPECT_EQ(GoldIn(save), next.summary.value("gold", -1));
  EXPECT_EQ(next.err, "");
}

}  // namespace
}  // namespace apptest
