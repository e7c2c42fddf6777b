// The missions kept beside the save: progress, a done mission's reward and its successor, the
// text form, the file's round trip, a writer killed before its rename, and hostile contents.
// Depends on: game/data (mission list, its file, the kept missions, the store), GoogleTest,
// POSIX (fork, waitpid).
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/temp_directory.h"
#include "engine/engine.h"
#include "game/data/data_management.h"
#include "game/data/mission_file.h"
#include "game/data/mission_list.h"
#include "game/data/missions.h"
#include "game/data/save_file.h"

namespace datatest {
namespace {

using game::Mission;
using game::MissionKind;
using game::MissionList;

// Read in binary, so the bytes come back as they were written. A missing file and an empty one
// both give an empty string.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The slot of a kind among the three, or -1.
int SlotOf(const MissionList& list, MissionKind kind) {
  for (std::size_t i = 0; i < MissionList::kActive; ++i)
    if (list.missions()[i].kind == kind) return static_cast<int>(i);
  return -1;
}

TEST(MissionList, ADoneMissionMakesWayForAnotherKindAndItsNextTargetIsHigher) {
  MissionList list(7);
  // Copied, because finishing the mission below puts another one in slot 0.
  const Mission first = list.missions()[0];
  for (std::size_t i = 1; i < MissionList::kActive; ++i) EXPECT_NE(list.missions()[i].kind, first.kind);
  EXPECT_TRUE(list.Count(first.kind, first.Target() - 1).empty());
  EXPECT_EQ(list.missions()[0].progress, first.Target() - 1);
  // The slot already stands at Target() - 1, so 1 would be enough. The million shows that the
  // surplus is dropped: it neither lifts the finished mission past its target nor runs into the
  // successor, which starts at 0.
  const std::vector<Mission> done = list.Count(first.kind, 1000000);
  ASSERT_EQ(done.size(), 1u);
  EXPECT_EQ(done[0].kind, first.kind);
  EXPECT_EQ(done[0].progress, first.Target()) << "never above the target";
  EXPECT_EQ(list.done(), 1);
  EXPECT_EQ(list.LevelOf(first.kind), 1);
  EXPECT_EQ(SlotOf(list, first.kind), -1) << "its successor is of another kind";
  EXPECT_EQ(list.missions()[0].progress, 0);
  // The extra parentheses keep the macro from taking the commas inside the braces as separators
  // between its own arguments.
  EXPECT_GT((Mission{first.kind, 1, 0}.Target()), first.Target());
  EXPECT_GT((Mission{first.kind, 1, 0}.Reward()), first.Reward());
  EXPECT_EQ((Mission{MissionKind::Keys, 0, 0}.Text()), "Pick up 1 ankh key");
  EXPECT_EQ((Mission{MissionKind::Continues, 0, 0}.Text()), "Carry on 1 time with a key");
  EXPECT_EQ((Mission{MissionKind::Keys, 1, 0}.Text()), "Pick up 2 ankh keys");
  // Every kind has its words and a target in them.
  for (std::size_t k = 0; k < game::kMissionKinds; ++k) {
    const Mission m{static_cast<MissionKind>(k), 2, 0};
    EXPECT_NE(m.Text().find(std::to_string(m.Target())), std::string::npos) << m.Text();
  }
}

// Which kinds a list holds depends on its seed, so the test looks for a fitting draw. The first
// one found is checked and ends the test; FAIL is reached only when none of the seeds 1 to 199
// fits.
TEST(MissionList, OneRunMissionsStartAgainEachRunAndBestsOnlyRise) {
  // Drawn until a one-run kind and an always kind are both among the three.
  for (std::uint32_t seed = 1; seed < 200; ++seed) {
    MissionList list(seed);
    int run = -1, always = -1;
    for (std::size_t i = 0; i < MissionList::kActive; ++i) {
      const game::MissionScope scope = game::RuleOf(list.missions()[i].kind).scope;
      if (scope == game::MissionScope::Run) run = static_cast<int>(i);
      if (scope == game::MissionScope::Always) always = static_cast<int>(i);
    }
    if (run < 0 || always < 0) continue;
    const MissionKind runKind = list.missions()[run].kind, alwaysKind = list.missions()[always].kind;
    list.Reach(runKind, 2);
    // Reach sets a best where Count adds: 2 and then 1 leaves 2, where adding would give 3.
    list.Reach(runKind, 1);
    EXPECT_EQ(list.missions()[run].progress, 2) << "a lower value does not take a best back";
    list.Count(alwaysKind, 1);
    list.Restart(game::MissionScope::Run);
    EXPECT_EQ(list.missions()[run].progress, 0);
    EXPECT_EQ(list.missions()[always].progress, 1);
    return;
  }
  FAIL() << "no seed drew both scopes";
}

TEST(MissionList, DecodesOnlyWhatEncodeWrites) {
  MissionList list(11);
  list.Count(list.missions()[1].kind, list.missions()[1].Target());
  list.Count(list.missions()[2].kind, 1);
  EXPECT_EQ(MissionList::Decode(list.Encode()), list);
  const std::string good = list.Encode();
  // Replaces the first occurrence. If the text does not hold what is looked for, find gives npos
  // and replace throws std::out_of_range, so a case that no longer fits the format fails instead
  // of decoding the unchanged text.
  auto with = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const Mission& m = list.missions()[0];
  // Holds the kind and the level but not the progress after them, which a replacement leaves
  // standing. So the 999999 case has one number too many, and the other case, which has no level,
  // one too few besides repeating slot 1's kind.
  const std::string line = "mission " + std::to_string(static_cast<int>(m.kind)) + " " + std::to_string(m.level);
  const std::string other = "mission " + std::to_string(static_cast<int>(list.missions()[1].kind));
  // Some of these would still pass as numbers with a lenient parser: "draw 0" puts a leading zero
  // before the draw's digits, and the seven zeros make 00000000 of a level 0. Decode must refuse
  // them too.
  for (const std::string& bad :
       {std::string(), std::string("\x01\x02garbage"), with("missions 1", "missions 2"), with("done ", "done -"),
        with("done ", "done x"), with("draw ", "draw 0"), with("levels 0", "levels 1001"), with("levels", "levels 0"),
        with(line, "mission 16 0"), with(line, "mission 3 -1"), with(line, line + "0000000"), with(line, other),
        with(line + " ", line + " 999999 "), with("\nmission", "\n\nmission"), good + "mission 1 0 0\n",
        good.substr(0, good.size() - 15)}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(MissionList::Decode(bad));
  }
}

// The folder must be declared before the path, since members are initialised in that order and the
// path is built from it. The file name is appended as it stands, with no separator added here.
struct MissionFileTest : testing::Test {
  ankhtest::TempDirectory folder{"ankh-missions"};
  std::string path = folder.path() + game::kMissionsFileName;
};

TEST_F(MissionFileTest, RoundTripsAndAMissingFileIsANewList) {
  const game::LoadedMissions none = game::LoadMissions(path, 5);
  EXPECT_FALSE(none.found || none.unreadable);
  EXPECT_EQ(none.list, MissionList(5));
  MissionList list(5);
  list.Count(list.missions()[0].kind, list.missions()[0].Target());
  ASSERT_TRUE(game::SaveMissions(path, list));
  // The seed 9 differs from the 5 above and would only matter for a new list, so an equal list
  // must have come from the file.
  EXPECT_EQ(game::LoadMissions(path, 9).list, list);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1) << "no temporary left";
}

TEST_F(MissionFileTest, AWriterKilledBeforeItsRenameLeavesTheOldMissions) {
  const MissionList old(3);
  ASSERT_TRUE(game::SaveMissions(path, old));
  MissionList next = old;
  next.Count(next.missions()[0].kind, next.missions()[0].Target());
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // The child ends inside the hook by SIGKILL, which cannot be caught, so no destructor or
  // clean-up runs. Were it to get past the save, _exit would keep it from running the remaining
  // tests and from removing the parent's folder.
  if (child == 0) {
    game::SaveMissions(path, next, [] { ::raise(SIGKILL); });
    ::_exit(0);  // not reached
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Shows that the hook ran: a child that got through the save would have exited normally with 0.
  ASSERT_TRUE(WIFSIGNALED(status));
  const game::LoadedMissions loaded = game::LoadMissions(path, 1);
  EXPECT_TRUE(loaded.found);
  EXPECT_EQ(loaded.list, old);
  ASSERT_TRUE(game::SaveMissions(path, next)) << "the leftover temporary is in nobody's way";
  EXPECT_EQ(game::LoadMissions(path, 1).list, next);
}

// Runs the store and the missions as components of a real engine over the temporary folder.
// Calling Start again plays a restart of the game on the files left behind; pointers from the
// earlier Start must not be used after that.
struct KeptMissions : MissionFileTest {
  std::unique_ptr<engine::Engine> e;
  game::Missions* Start() {
    // The old engine goes before the new one is made. Assigning over it would build the new one
    // first and have both alive at once.
    e.reset();
    engine::EngineConfig config;
    config.dataDirectory = folder.path();
    e = std::make_unique<engine::Engine>(config);
    e->RegisterLevel("Menu", [](engine::Engine& en) {
      en.CreateObject("Data Management").AddComponent<game::DataManagement>();
      en.CreateObject("Missions").AddComponent<game::Missions>();
    });
    e->LoadLevelNow("Menu");
    e->Frame(1.0 / 60.0);
    return game::Missions::instance.get();
  }
  void TearDown() override { e.reset(); }
};

TEST_F(KeptMissions, HostileContentsAreSetAsideAndPlayGoesOnWithNewMissions) {
  std::string huge = MissionList(1).Encode();
  huge.resize(100000, '9');
  for (const std::string& hostile :
       {std::string("not missions at all"), huge, MissionList(1).Encode() + std::string(1, '\0')}) {
    SCOPED_TRACE(hostile.substr(0, 40));
    // Clears the last round's file away, so that the check on the moved contents below reads this
    // round's.
    std::filesystem::remove_all(path + ".bad");
    { std::ofstream(path, std::ios::binary) << hostile; }
    game::Missions* kept = Start();
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->list(), MissionList(game::Missions::kFirstDraw));
    EXPECT_EQ(Slurp(path + ".bad"), hostile);
    EXPECT_TRUE(game::LoadMissions(path, 1).found) << "a fresh file took its place";
  }
  // A folder in the file's place is moved aside too.
  std::filesystem::remove_all(path);
  std::filesystem::remove_all(path + ".bad");
  std::filesystem::create_directory(path);
  ASSERT_TRUE(Start());
  EXPECT_TRUE(std::filesystem::is_directory(path + ".bad"));
}

TEST_F(KeptMissions, ADoneMissionPaysIntoTheStoreAndIsSavedAtOnce) {
  game::Missions* kept = Start();
  game::DataManagement& store = *game::DataManagement::instance;
  const std::int32_t gold = store.coinScore;
  const Mission m = kept->list().missions()[0];
  kept->Count(m.kind, m.Target());
  EXPECT_EQ(store.coinScore, gold + m.Reward());
  EXPECT_EQ(kept->paid(), m.Reward());
  EXPECT_EQ(kept->doneThisRun().size(), 1u);
  const MissionList after = kept->list();
  EXPECT_EQ(game::LoadMissions(path, 1).list, after) << "written when done";

  kept = Start();  // the next start of the game reads both files as they were left
  // Read through instance again, because the store reference belongs to the engine that Start has
  // destroyed. The same sum shows that the reward was saved and is not paid a second time.
  EXPECT_EQ(game::DataManagement::instance->coinScore, gold + m.Reward());
  EXPECT_EQ(kept->list(), after);
}

// The disk full for a while (an injected writer that fails): a mission done meanwhile stays in
// memory, is told once, and reaches the file when the disk takes it again, the game still running.
TEST_F(KeptMissions, AMissionDoneWhileTheDiskIsFullReachesTheFileOnceItTakesIt) {
  game::Missions* kept = Start();
  bool full = true;
  kept->file()->writer = [&](const std::string& p, const std::string& bytes) {
    if (!full) return game::ReplaceFileWhole(p, bytes);
    // The reason expected in the message below, "No space left on device", is the text of this
    // errno value.
    errno = ENOSPC;
    return false;
  };
  testing::internal::CaptureStderr();
  const Mission m = kept->list().missions()[0];
  kept->Count(m.kind, m.Target());
  e->Frame(1.0 / 60.0);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(kept->saved());
  EXPECT_NE(said.find("the missions cannot be saved (No space left on device)"), std::string::npos) << said;
  EXPECT_NE(game::LoadMissions(path, 1).list, kept->list());

  full = false;
  // The chmod alters the folder's status, which lets the waiting write go in the next frame
  // instead of after the retry interval.
  ASSERT_EQ(::chmod(folder.path().c_str(), 0750), 0);  // space freed: the folder changes too
  e->Frame(1.0 / 60.0);
  EXPECT_TRUE(kept->saved());
  EXPECT_EQ(game::LoadMissions(path, 1).list, kept->list());
}

}  // namespace
}  // namespace datatest
