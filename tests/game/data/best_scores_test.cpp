// The best runs kept beside the save: their order, the file's round trip, a writer killed
// before its rename (once, and hundreds of times at random), runs kept through a full disk, an
// unreadable file, and a continued run recorded once.
// Depends on: game/data (score table, its file, the kept best scores), GoogleTest, POSIX (fork,
// waitpid, stat).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "common/temp_directory.h"
#include "engine/engine.h"
#include "game/data/best_scores.h"
#include "game/data/save_file.h"
#include "game/data/score_table.h"
#include "game/data/score_table_file.h"

namespace datatest {
namespace {

using game::BestRun;
using game::BestScores;
using game::ScoreTable;

// Reads the whole file as raw bytes through its stream buffer. A file that cannot be opened gives
// an empty string, so a test that expects content fails on the comparison.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Builds the table through Insert, so the runs end up in the table's own order, not the caller's,
// and a run that Insert refuses is dropped without notice.
ScoreTable TableOf(std::initializer_list<BestRun> runs) {
  ScoreTable table;
  for (const BestRun& run : runs) table.Insert(run);
  return table;
}

TEST(ScoreTable, KeepsTheTenBestBestFirstAndTiesKeepTheOlderRunAbove) {
  ScoreTable table;
  for (int i = 0; i < 12; ++i) table.Insert(BestRun{(i * 37) % 100, i, 1000 + i, i % 9});
  ASSERT_EQ(table.runs().size(), ScoreTable::kMaxRuns);
  for (std::size_t i = 1; i < table.runs().size(); ++i) EXPECT_GE(table.runs()[i - 1].score, table.runs()[i].score);
  const std::int32_t last = table.runs().back().score;
  EXPECT_FALSE(table.Insert(BestRun{last, 0, 5000, 0})) << "a tie with the last does not push it out";
  EXPECT_FALSE(table.Insert(BestRun{last - 1, 0, 5000, 0}));
  EXPECT_TRUE(table.Insert(BestRun{table.best(), 7, 5000, 2}));
  EXPECT_EQ(table.runs()[1], (BestRun{table.best(), 7, 5000, 2})) << "below the older run of its score";
  EXPECT_FALSE(table.Insert(BestRun{-1, 0, 0, 0}));
}

TEST(ScoreTable, DecodesOnlyWhatEncodeWrites) {
  const ScoreTable table = TableOf({{412, 37, 1767225600, 3}, {90, 2, 1767229999, 0}, {0, 0, 0, 8}});
  EXPECT_EQ(ScoreTable::Decode(table.Encode()), table);
  EXPECT_EQ(ScoreTable::Decode("ankh-runner best scores 1\n"), ScoreTable{});
  // Each text strays from the format in its own way, among them no header, another number in the
  // header, three or five numbers in a row, a negative score, rows that climb from 5 to 9, an
  // empty row, a score past 32 bits and a double sign.
  for (const char* bad : {"", "ankh-runner best scores 2\n", "ankh-runner best scores 1\n1 2 3\n",
                          "ankh-runner best scores 1\n1 2 3 4 5\n", "ankh-runner best scores 1\n-4 0 0 0\n",
                          "ankh-runner best scores 1\n5 0 0 0\n9 0 0 0\n", "ankh-runner best scores 1\nx 0 0 0\n",
                          "ankh-runner best scores 1\n1 2 3 4x\n", "ankh-runner best scores 1\n1 2 3 4\n\n",
                          "ankh-runner best scores 1\n99999999999 0 0 0\n", "ankh-runner best scores 1\n1 2 3 +-4\n",
                          "\x01\x02\x03garbage"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ScoreTable::Decode(bad));
  }
  // Spaces, tabs and a carriage return around the numbers, a '+' sign and a missing last
  // newline are read as they always were.
  EXPECT_EQ(ScoreTable::Decode("ankh-runner best scores 1\n 7\t+2  1767225600 3 \r\n5 0 0 0"),
            TableOf({{7, 2, 1767225600, 3}, {5, 0, 0, 0}}));
  // One row more than kMaxRuns. The scores tie and the times rise from 0 to 10, older above newer,
  // so the order is in keeping and the count is what gets the text refused.
  std::string eleven = "ankh-runner best scores 1\n";
  for (int i = 0; i < 11; ++i) eleven += "5 0 " + std::to_string(i) + " 0\n";
  EXPECT_FALSE(ScoreTable::Decode(eleven));
}

// `folder` must stay above `path`, whose initializer reads it.
struct ScoreFileTest : testing::Test {
  ankhtest::TempDirectory folder{"ankh-scores"};
  std::string path = folder.path() + game::kBestScoresFileName;
};

TEST_F(ScoreFileTest, RoundTripsAndAMissingFileIsAnEmptyTable) {
  EXPECT_EQ(game::LoadScoreTable(path).table, ScoreTable{});
  EXPECT_FALSE(game::LoadScoreTable(path).unreadable);
  const ScoreTable table = TableOf({{412, 37, 1767225600, 3}, {90, 2, 1767229999, 0}});
  ASSERT_TRUE(game::SaveScoreTable(path, table));
  EXPECT_EQ(game::LoadScoreTable(path).table, table);
  // Counts the folder's entries: the table file alone, so nothing written beside it is left.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "no temporary left";
}

TEST_F(ScoreFileTest, AWriterKilledBeforeItsRenameLeavesTheOldTable) {
  const ScoreTable old = TableOf({{50, 1, 100, 0}});
  ASSERT_TRUE(game::SaveScoreTable(path, old));
  const ScoreTable next = TableOf({{50, 1, 100, 0}, {70, 4, 200, 1}});
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The hook kills the child inside SaveScoreTable. If it were not called, _exit would end the
  // child normally and WIFSIGNALED would fail the test. _exit also keeps this copy of the test
  // process from running exit handlers or flushing output it inherited.
  if (child == 0) {
    game::SaveScoreTable(path, next, [] { ::raise(SIGKILL); });
    ::_exit(0);  // not reached
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  const game::LoadedScores loaded = game::LoadScoreTable(path);
  EXPECT_FALSE(loaded.unreadable);
  EXPECT_EQ(loaded.table, old);
  ASSERT_TRUE(game::SaveScoreTable(path, next)) << "the leftover temporary is in nobody's way";
  EXPECT_EQ(game::LoadScoreTable(path).table, next);
}

// A writer killed at random moments, most of them while it waits between its synced write and
// its rename (a slow disk's fsync): the next start finds no temporary file beside the table,
// and a table at least as good as the last write that was done. ANKH_KILL_ROUNDS runs more.
TEST_F(ScoreFileTest, KilledWritersLeaveNoTemporaryAfterTheNextStartAndLoseNoBetterScore) {
  const char* asked = std::getenv("ANKH_KILL_ROUNDS");
  const int rounds = asked ? std::atoi(asked) : 300;
  std::mt19937 random(3202u);
  std::uniform_int_distribution<int> delay(0, 1500);
  std::int32_t confirmed = 1;  // the best score of a write that was done
  ASSERT_TRUE(game::SaveScoreTable(path, TableOf({{confirmed, 1, 100, 0}})));
  int leftBehind = 0;  // rounds that left a temporary for the next start to sweep
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int done[2];
    ASSERT_EQ(::pipe(done), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(done[0]);
      if (::write(done[1], &confirmed, sizeof confirmed) != sizeof confirmed) ::_exit(4);  // started
      for (std::int32_t score = confirmed + 1;; ++score) {
        const ScoreTable table = TableOf({{score, 1, 100, 0}});
        if (!game::SaveScoreTable(path, table, [] { ::usleep(300); })) ::_exit(3);
        if (::write(done[1], &score, sizeof score) != sizeof score) ::_exit(4);
      }
    }
    ::close(done[1]);
    // Once it has started, so that a busy machine's slow fork puts no kill before its writes.
    std::int32_t score = 0;
    ASSERT_EQ(::read(done[0], &score, sizeof score), static_cast<ssize_t>(sizeof score));
    ::usleep(static_cast<useconds_t>(delay(random)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: a write failed";
    while (::read(done[0], &score, sizeof score) == sizeof score) confirmed = score;
    ::close(done[0]);

    leftBehind += std::distance(std::filesystem::directory_iterator(folder.path()), {}) > 1;
    const game::LoadedScores loaded = game::LoadScoreTable(path);  // the next start
    EXPECT_FALSE(loaded.unreadable);
    ASSERT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1)
        << "a temporary outlived the next start";
    ASSERT_GE(loaded.table.best(), confirmed) << "a better score was lost";
    confirmed = loaded.table.best();
  }
  // Kills did fall between a temporary's making and its rename, which is what is tried here
  // (most of them on a quiet machine).
  EXPECT_GT(leftBehind, rounds / 10);
  std::printf("[ kills    ] %d kills, %d left a temporary for the next start\n", rounds, leftBehind);
}

// The disk full for a while (an injected writer that fails): the runs made meanwhile stay in
// memory, the failure is told once, and they reach the file when the disk takes them again,
// with the game still running.
TEST_F(ScoreFileTest, RunsMadeWhileTheDiskIsFullReachTheFileOnceItTakesThem) {
  engine::EngineConfig config;
  config.dataDirectory = folder.path();
  engine::Engine e(config);
  e.RegisterLevel("Menu", [](engine::Engine& en) { en.CreateObject("Best Scores").AddComponent<BestScores>(); });
  e.LoadLevelNow("Menu");
  BestScores& kept = *BestScores::instance;
  bool full = true;
  kept.file()->writer = [&](const std::string& p, const std::string& bytes) {
    if (!full) return game::ReplaceFileWhole(p, bytes);
    errno = ENOSPC;
    return false;
  };
  testing::internal::CaptureStderr();
  for (std::int32_t score : {300, 594, 120}) kept.Record(kept.BeginRun(), score, 3, 0);
  e.Frame(1.0 / 60.0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(kept.saved());
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("the best scores cannot be saved (No space left on device)"), std::string::npos) << said;
  EXPECT_EQ(game::LoadScoreTable(path).table, ScoreTable{});

  full = false;
  ASSERT_EQ(::chmod(folder.path().c_str(), 0750), 0);  // space freed: the folder changes too
  e.Frame(1.0 / 60.0);
  EXPECT_TRUE(kept.saved());
  EXPECT_EQ(game::LoadScoreTable(path).table, kept.table());
  EXPECT_EQ(game::LoadScoreTable(path).table.best(), 594);
}

struct KeptScores : ScoreFileTest {
  std::unique_ptr<engine::Engine> e;
  // Starts the game anew on the same folder. The old engine goes first, so a pointer from an
  // earlier call dangles after this one. The fixed clock makes the recorded time predictable.
  BestScores* Start() {
    e.reset();
    engine::EngineConfig config;
    config.dataDirectory = folder.path();
    e = std::make_unique<engine::Engine>(config);
    e->RegisterLevel("Menu", [](engine::Engine& en) {
      auto& kept = en.CreateObject("Best Scores").AddComponent<BestScores>();
      kept.clock = [] { return std::int64_t{1767225600}; };
    });
    e->LoadLevelNow("Menu");
    e->Frame(1.0 / 60.0);
    return BestScores::instance.get();
  }
  void TearDown() override { e.reset(); }
};

TEST_F(KeptScores, AnUnreadableFileIsKeptAsideAndANewTableStarted) {
  { std::ofstream(path, std::ios::binary) << "not a table at all"; }
  BestScores* kept = Start();
  ASSERT_TRUE(kept);
  EXPECT_TRUE(kept->table().runs().empty());
  EXPECT_EQ(Slurp(path + ".bad"), "not a table at all");
  // A missing file reads the same way, so this holds whether or not an empty table has been
  // written yet.
  EXPECT_EQ(game::LoadScoreTable(path).table, ScoreTable{});
  EXPECT_FALSE(game::LoadScoreTable(path).unreadable);
}

TEST_F(KeptScores, AContinuedRunIsRecordedOnceAndTheFileIsWrittenOnlyWhenTheTableChanges) {
  BestScores* kept = Start();
  const std::uint64_t first = kept->BeginRun();
  EXPECT_TRUE(kept->Record(first, 120, 10, 3));  // the first run is the best so far
  const std::uint64_t second = kept->BeginRun();
  // Record answers whether the run beat the best: 80 against 120 does not, 150 does. Both calls
  // carry the same id, so the table ends with 150 and 120, not three rows.
  EXPECT_FALSE(kept->Record(second, 80, 4, 0));
  EXPECT_TRUE(kept->Record(second, 150, 9, 0)) << "continued past the best";
  ASSERT_EQ(kept->table().runs().size(), 2u);
  EXPECT_EQ(kept->table().runs()[0], (BestRun{150, 9, 1767225600, 0}));
  EXPECT_EQ(kept->best(), 150);

  // Ten runs of 1 fill the table; an eleventh changes nothing and leaves the file alone.
  for (int i = 0; i < 8; ++i) kept->Record(kept->BeginRun(), 1, 0, 0);
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  EXPECT_FALSE(kept->Record(kept->BeginRun(), 1, 0, 0));
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  // A save renames a temporary over the path, which gives the path a new inode; an equal inode
  // means no save took place.
  EXPECT_EQ(before.st_ino, after.st_ino) << "not rewritten";

  // A copy, since Start destroys the engine and with it the component `kept` points to.
  const ScoreTable written = kept->table();
  kept = Start();  // the next start of the game reads what was kept
  EXPECT_EQ(kept->table(), written);
}

}  // namespace
}  // namespace datatest
