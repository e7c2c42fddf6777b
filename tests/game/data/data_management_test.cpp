// The progress store: first start, restoring, the duplicate, failures and repairs, and files
// at the save's names that cannot be used (kept, never destroyed or written through).
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "common/temp_directory.h"
#include "engine/engine.h"
#include "game/data/data_management.h"
#include "game/data/nrbf.h"
#include "game/data/save_file.h"
#include "stream_bytes.h"

namespace datatest {
namespace {

using game::DataManagement;
using game::GameDataManager;
namespace fs = std::filesystem;

struct StoreTest : testing::Test {
  ankhtest::TempDirectory folder{"ankh-store"};
  std::string dir = folder.path();
  std::unique_ptr<engine::Engine> e;
  bool readOnly = false;  // the host found the folder held by another game

  // Emptied again for each case of a test that steps through cases.
  void SetUp() override {
    // remove_all accepts a folder, a plain file or nothing at this path, so SetUp works after
    // whatever the last case left there.
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    // The engine, and the store in it, goes before the folder it writes to. A second call is
    // harmless: the pointer is already null and the folder already gone.
    e.reset();
    fs::remove_all(dir);
  }
  std::string SavePath() const { return dir + "/DataManagement.data"; }

  // Starts the game with a level holding the store, as "Menu" does.
  DataManagement& Start(std::function<void(DataManagement&)> configure = {}) {
    engine::EngineConfig config;
    config.dataDirectory = dir;
    config.dataReadOnly = readOnly;
    e = std::make_unique<engine::Engine>(config);
    e->RegisterLevel("Menu", [configure](engine::Engine& en) {
      auto& store = en.CreateObject("Data Management").AddComponent<DataManagement>();
      if (configure) configure(store);
    });
    e->LoadLevelNow("Menu");
    return *DataManagement::instance;
  }
  std::vector<std::uint8_t> FileBytes() const {
    return game::ReadWholeFile(SavePath(), 1 << 20).value_or(std::vector<std::uint8_t>{});
  }
  void WriteFile(const std::vector<std::uint8_t>& bytes, const std::string& path = "") {
    std::ofstream(path.empty() ? SavePath() : path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  GameDataManager Stored() const {
    const auto bytes = FileBytes();
    const auto d = game::nrbf::Read(bytes.data(), bytes.size());
    EXPECT_EQ(d.status, game::nrbf::Status::Record) << d.error;
    return d.record ? *d.record : GameDataManager{};
  }
};

// First-start progress owns players 0 and 1 out of nine.
const std::vector<bool> kFirstPlayers = {true, true, false, false, false, false, false, false, false};

// Long enough that the store's next save looks at its path again (the clock it reads ticks
// every few milliseconds).
void SleepPastACheck() { std::this_thread::sleep_for(game::SaveFile::kCheckInterval + std::chrono::milliseconds(50)); }

TEST_F(StoreTest, FirstStartWithoutAFileBuildsAndWritesFirstStartProgress) {
  DataManagement& store = Start();
  EXPECT_EQ(*store.players, kFirstPlayers);
  EXPECT_EQ(*store.dances, std::vector<bool>(16, false));
  EXPECT_FALSE(store.isGameStartedFromFirstTime);
  EXPECT_EQ(store.coinScore, 0);
  EXPECT_TRUE(store.gameObject().IsPersistent());
  const GameDataManager saved = Stored();
  // The flag must be false on disk: a record with it set asks for a first start, and the next
  // start would throw the progress away.
  EXPECT_FALSE(saved.GetIsGameStartedFromFirstTime());
  EXPECT_EQ(*saved.GetPlayers(), kFirstPlayers);
  EXPECT_TRUE(e->log().lines().empty());
}

TEST_F(StoreTest, ConfiguredStartingValuesGoIntoTheFirstStart) {
  DataManagement& store = Start([](DataManagement& s) {
    s.coinScore = 500;
    s.selectedDances = 3;
  });
  EXPECT_EQ(store.coinScore, 500);
  EXPECT_EQ(Stored().GetSelectedDances(), 3);
}

TEST_F(StoreTest, AValidFileIsRestoredAndNothingIsWritten) {
  // The flag that asks for a first start is left unset, or none of the values below would be
  // restored.
  GameDataManager r;
  auto players = game::MakeBoolArray(9);
  (*players)[4] = true;
  r.SetPlayers(players);
  r.SetDances(game::MakeBoolArray(16));
  r.SetCoinScore(-7);  // values other parts wrote are kept as they are, negative included
  r.SetAnkhKeys(0);
  r.SetSelectedPlayers(4);
  // A NaN with extra payload bits. NaN compares unequal even to itself, so the test copies the
  // bits out with memcpy and compares those, which also shows that the payload survives.
  std::uint32_t nanBits = 0x7fc01234;
  float nan;
  std::memcpy(&nan, &nanBits, 4);
  r.SetPlayerScore(nan);
  WriteFile(game::nrbf::Write(r));
  struct stat before {};
  ::stat(SavePath().c_str(), &before);

  DataManagement& store = Start();
  EXPECT_EQ(store.coinScore, -7);
  EXPECT_EQ(store.selectedPlayers, 4);
  EXPECT_TRUE((*store.players)[4]);
  std::uint32_t bits;
  std::memcpy(&bits, &store.playerScore, 4);
  EXPECT_EQ(bits, nanBits);
  // The store and its record share the very arrays.
  EXPECT_EQ(store.players.get(), store.record()->GetPlayers().get());
  struct stat after {};
  ::stat(SavePath().c_str(), &after);
  // Two ways of writing are ruled out: a temporary renamed over the save would change the inode,
  // and a write in place would change the modification time.
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
  EXPECT_EQ(before.st_mtim.tv_sec, after.st_mtim.tv_sec);
}

// ---------------------------------------------------------------------------------------------
// A file at the save's path that holds nothing (empty, or a record that asks for a first start)
// is replaced by first-start progress. Anything else there that cannot be used is moved aside,
// untouched, with one line on standard error, and the game plays and saves from a first start.

std::vector<std::uint8_t> Undecodable() { return {0x13, 0x37, 0xc0, 0xde, 0x00, 0xff, 0x42}; }

struct UnusableCase {
  const char* name;
  void (*make)(StoreTest& t);              // puts the file at t.SavePath()
  const char* keptAs;                      // the suffix it is moved to; nullptr: it is replaced
  void (*check)(const std::string& kept);  // the original is there, as it was
  bool needsNonRoot = false;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// UnusableCase.
void PrintTo(const UnusableCase& c, std::ostream* os) { *os << c.name; }

// The limit of 4 MiB leaves room for the file that Oversized makes. The fallback bytes match
// nothing the tests expect, so an unreadable file cannot pass for an intact one.
std::vector<std::uint8_t> WholeFile(const std::string& path) {
  return game::ReadWholeFile(path, 4u << 20).value_or(std::vector<std::uint8_t>{1, 2, 3, 4, 5});
}

// A well-formed stream that holds a class named Settings with no members, from the library given
// id 2 just before. It is refused for being another class, not for damage.
std::vector<std::uint8_t> OtherClass() {
  Bytes other;
  other.Append(Header(1)).Append(Library(2, "Other")).U8({5}).I32(1);
  other.Str("Settings").I32(0).I32(2).U8({11});
  return other.v;
}

// One byte over the limit, so size is the only ground for refusing it. The 123 coins would show up
// in the store if the record were used after all.
std::vector<std::uint8_t> Oversized() {
  GameDataManager r;
  r.SetCoinScore(123);
  std::vector<std::uint8_t> bytes = game::nrbf::Write(r);
  bytes.resize(DataManagement::kMaxSaveBytes + 1, 0);  // a record and trailing bytes: it decodes
  return bytes;
}

// lstat looks at the link itself where stat would follow it, so a moved link is told apart from a
// copy of its target. A missing path gives false.
bool IsOfType(const std::string& path, mode_t type) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && (st.st_mode & S_IFMT) == type;
}

// Takes WithParamInterface instead of TestWithParam because StoreTest already derives from
// testing::Test, and a second copy of that base would make the class ambiguous.
class UnusableSave : public StoreTest, public testing::WithParamInterface<UnusableCase> {};

TEST_P(UnusableSave, IsKeptAndTheGamePlaysFromAFirstStart) {
  const UnusableCase& c = GetParam();
  // Permission bits do not stop root, so for root the file would be readable and the case would
  // test something else.
  if (c.needsNonRoot && ::geteuid() == 0) GTEST_SKIP() << "root reads a file of mode 000";
  c.make(*this);

  // The capture covers the start alone, and it has to be ended by GetCapturedStderr before the
  // expectations below.
  testing::internal::CaptureStderr();
  DataManagement& store = Start();
  const std::string said = testing::internal::GetCapturedStderr();

  EXPECT_EQ(*store.players, kFirstPlayers);
  EXPECT_EQ(store.coinScore, 0);  // nothing of the old file is used
  EXPECT_TRUE(e->log().lines().empty());
  // Stored also checks that the save's path now holds a record that decodes, so the old file has
  // made way for a new one.
  EXPECT_FALSE(Stored().GetIsGameStartedFromFirstTime());
  if (c.keptAs) {
    // One newline means one line was printed. The two searches then look for the path and the new
    // name in it, and `check` opens the file under exactly that name.
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find(SavePath() + ": "), std::string::npos) << said;
    EXPECT_NE(said.find("kept as " + SavePath() + c.keptAs), std::string::npos) << said;
    c.check(SavePath() + c.keptAs);
  } else {
    EXPECT_EQ(said, "");
    // symlink_status does not follow links, so even a dangling link at this name would count as
    // something set aside.
    EXPECT_FALSE(fs::exists(fs::symlink_status(SavePath() + ".bad")));
  }
  // And it plays on: progress is saved.
  store.coinScore = 55;
  store.Save();
  EXPECT_EQ(Stored().GetCoinScore(), 55);
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnusableSave,
    testing::Values(
        UnusableCase{"Empty", [](StoreTest& t) { t.WriteFile({}); }, nullptr, nullptr},
        UnusableCase{"FirstStartFlagSet",
                     [](StoreTest& t) {
                       GameDataManager r;
                       r.SetIsGameStartedFromFirstTime(true);
                       r.SetCoinScore(999);
                       t.WriteFile(game::nrbf::Write(r));
                     },
                     nullptr, nullptr},
        UnusableCase{"RandomBytes", [](StoreTest& t) { t.WriteFile(Undecodable()); }, ".bad",
                     [](const std::string& kept) { EXPECT_EQ(WholeFile(kept), Undecodable()); }},
        UnusableCase{"AnotherClass", [](StoreTest& t) { t.WriteFile(OtherClass()); }, ".bad",
                     [](const std::string& kept) { EXPECT_EQ(WholeFile(kept), OtherClass()); }},
        UnusableCase{"OversizedButDecodes", [](StoreTest& t) { t.WriteFile(Oversized()); }, ".bad",
                     [](const std::string& kept) { EXPECT_EQ(WholeFile(kept), Oversized()); }},
        UnusableCase{"Unreadable",
                     [](StoreTest& t) {
                       t.WriteFile(Undecodable());
                       ASSERT_EQ(::chmod(t.SavePath().c_str(), 0), 0);
                     },
                     ".bad",
                     [](const std::string& kept) {
                       ASSERT_EQ(::chmod(kept.c_str(), 0600), 0);
                       EXPECT_EQ(WholeFile(kept), Undecodable());
                     },
                     true},
        UnusableCase{"Pipe", [](StoreTest& t) { ASSERT_EQ(::mkfifo(t.SavePath().c_str(), 0600), 0); }, ".bad",
                     [](const std::string& kept) { EXPECT_TRUE(IsOfType(kept, S_IFIFO)); }},
        UnusableCase{"Folder",
                     [](StoreTest& t) {
                       fs::create_directory(t.SavePath());
                       t.WriteFile(Undecodable(), t.SavePath() + "/inside");
                     },
                     ".bad", [](const std::string& kept) { EXPECT_EQ(WholeFile(kept + "/inside"), Undecodable()); }},
        UnusableCase{"LinkToAFileThatDoesNotDecode",
                     [](StoreTest& t) {
                       t.WriteFile(Undecodable(), t.dir + "/elsewhere");
                       fs::create_symlink("elsewhere", t.SavePath());
                     },
                     ".bad",
                     [](const std::string& kept) {
                       EXPECT_TRUE(IsOfType(kept, S_IFLNK));
                       EXPECT_EQ(WholeFile(kept), Undecodable()) << "the target is untouched";
                     }},
        UnusableCase{"LinkToNothing", [](StoreTest& t) { fs::create_symlink("nowhere", t.SavePath()); }, ".bad",
                     [](const std::string& kept) { EXPECT_TRUE(IsOfType(kept, S_IFLNK)); }},
        UnusableCase{"WithAnOlderCopyKept",
                     [](StoreTest& t) {
                       t.WriteFile({9, 9}, t.SavePath() + ".bad");
                       t.WriteFile(Undecodable());
                     },
                     ".bad.1",
                     [](const std::string& kept) {
                       EXPECT_EQ(WholeFile(kept), Undecodable());
                       EXPECT_EQ(WholeFile(kept.substr(0, kept.size() - 2)), (std::vector<std::uint8_t>{9, 9}));
                     }}),
    [](const testing::TestParamInfo<UnusableCase>& info) { return std::string(info.param.name); });

TEST_F(StoreTest, AnUnusableFileThatCannotBeMovedIsLeftAloneAndNeverSavedOver) {
  WriteFile(Undecodable());
  WriteFile({7}, SavePath() + ".bad");
  for (int n = 1; n <= game::kMaxSetAside; ++n) WriteFile({7}, SavePath() + ".bad." + std::to_string(n));

  testing::internal::CaptureStderr();
  DataManagement& store = Start();
  store.coinScore = 300;
  store.Save();
  e->LoadLevel("Menu");  // the next level's duplicate store says nothing more
  e->Frame(1.0 / 60);
  store.Save();
  const std::string said = testing::internal::GetCapturedStderr();

  EXPECT_EQ(*store.players, kFirstPlayers);
  EXPECT_EQ(store.coinScore, 300);
  EXPECT_EQ(WholeFile(SavePath()), Undecodable());
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find(SavePath() + ": is not a save that decodes; left where it is"), std::string::npos) << said;
}

// Something put at the save's path while the game runs that is not a file (a pipe, a device, a
// folder) is moved aside as one found at the start would be, never replaced, and the progress is
// saved afresh; with no free name it stays, and nothing is saved over it.
TEST_F(StoreTest, SomethingPutAtThePathWhileTheGamePlaysIsKeptAsideNotReplaced) {
  const struct {
    const char* name;
    mode_t kind;
  } kinds[] = {{"pipe", S_IFIFO}, {"device", S_IFCHR}, {"folder", S_IFDIR}};
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.name);
    SetUp();
    DataManagement& store = Start();
    store.coinScore = 41;
    store.Save();
    ASSERT_EQ(::unlink(SavePath().c_str()), 0);
    if (kind.kind == S_IFDIR) {
      fs::create_directories(SavePath() + "/inside");
    } else {
      const int made = ::mknod(SavePath().c_str(), kind.kind | 0600, kind.kind == S_IFCHR ? makedev(1, 3) : 0);
      if (made != 0 && errno == EPERM && kind.kind == S_IFCHR) {  // only root makes device nodes
        e.reset();
        continue;
      }
      ASSERT_EQ(made, 0) << errno;
    }
    store.coinScore = 42;
    SleepPastACheck();
    testing::internal::CaptureStderr();
    store.Save();
    store.Save();
    const std::string said = testing::internal::GetCapturedStderr();

    struct stat st {};
    ASSERT_EQ(::lstat((SavePath() + ".bad").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & S_IFMT, kind.kind) << "moved aside as it was";
    if (kind.kind == S_IFDIR) {
      EXPECT_TRUE(fs::exists(SavePath() + ".bad/inside"));
    }
    EXPECT_EQ(Stored().GetCoinScore(), 42);
    EXPECT_TRUE(store.ProgressSaved());
    EXPECT_EQ(said.find("[save] " + SavePath() + ": is "), 0u) << said;
    EXPECT_NE(said.find("; kept as " + SavePath() + ".bad, saving the progress afresh\n"), std::string::npos) << said;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    e.reset();
  }

  // No free name: the pipe stays, and is never saved over.
  SetUp();
  DataManagement& store = Start();
  WriteFile({7}, SavePath() + ".bad");
  for (int n = 1; n <= game::kMaxSetAside; ++n) WriteFile({7}, SavePath() + ".bad." + std::to_string(n));
  ASSERT_EQ(::unlink(SavePath().c_str()), 0);
  ASSERT_EQ(::mkfifo(SavePath().c_str(), 0600), 0);
  SleepPastACheck();
  testing::internal::CaptureStderr();
  for (int i = 0; i < 3; ++i) store.Save();
  const std::string said = testing::internal::GetCapturedStderr();
  struct stat st {};
  ASSERT_EQ(::lstat(SavePath().c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_FALSE(store.ProgressSaved());
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("left where it is (no free name to move it to), playing on without saving"), std::string::npos)
      << said;
}

// A link at the save's path is read through, and the save's own writes replace the link with a
// plain file: what it leads to, in the folder or anywhere else, is never written.
TEST_F(StoreTest, ALinkToASaveIsReadAndItsTargetNeverWritten) {
  GameDataManager r;
  r.SetPlayers(game::MakeBoolArray(9));
  r.SetDances(game::MakeBoolArray(16));
  r.SetCoinScore(4321);
  const std::vector<std::uint8_t> bytes = game::nrbf::Write(r);
  WriteFile(bytes, dir + "/real.data");
  fs::create_symlink("real.data", SavePath());

  DataManagement& store = Start();
  EXPECT_EQ(store.coinScore, 4321);
  store.coinScore = 4322;
  // The first save puts a plain file where the link was, and the second writes over that file.
  // Neither may reach real.data.
  store.Save();
  store.Save();

  EXPECT_EQ(WholeFile(dir + "/real.data"), bytes);
  EXPECT_TRUE(IsOfType(SavePath(), S_IFREG));
  EXPECT_EQ(Stored().GetCoinScore(), 4322);
}

// Links at the names the store writes beside the save lead out of the data folder; their
// targets stay as they were.
TEST_F(StoreTest, LinksAtTheTemporaryNamesAreNeverWrittenThrough) {
  // mkdtemp replaces the X's inside this very buffer, so `pattern` must be a writable string and
  // holds the real folder name afterwards.
  std::string pattern = testing::TempDir() + "ankh-outside-XXXXXX";
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const std::string outside = pattern;
  const std::vector<std::uint8_t> theirs = {'m', 'i', 'n', 'e'};
  // The save's own temporary name, and the same ending on the first two names a file can be set
  // aside under.
  for (const char* name : {".tmp", ".bad.tmp", ".bad.1.tmp"}) {
    WriteFile(theirs, outside + "/target" + name);
    fs::create_symlink(outside + "/target" + name, SavePath() + name);
  }
  WriteFile(Undecodable());  // so that it is moved aside and first-start progress written

  // Captured only to keep the expected line about the moved file out of the test output.
  testing::internal::CaptureStderr();
  DataManagement& store = Start();
  testing::internal::GetCapturedStderr();
  store.coinScore = 8;
  store.Save();

  for (const char* name : {".tmp", ".bad.tmp", ".bad.1.tmp"}) {
    EXPECT_EQ(WholeFile(outside + "/target" + name), theirs) << name;
  }
  EXPECT_EQ(WholeFile(SavePath() + ".bad"), Undecodable());
  EXPECT_EQ(Stored().GetCoinScore(), 8);
  // TearDown removes only the store's folder, so this one is removed here.
  fs::remove_all(outside);
}

TEST_F(StoreTest, ADuplicateStoreDestroysItselfAndNeverWrites) {
  DataManagement& live = Start();
  live.coinScore = 4200;  // bought nothing yet: not saved
  // Meanwhile the file goes bad; the next level's duplicate must not write over it.
  WriteFile({0xde, 0xad});
  e->LoadLevel("Menu");
  e->Frame(1.0 / 60);
  e->Frame(1.0 / 60);
  EXPECT_EQ(DataManagement::instance.get(), &live);
  EXPECT_EQ(live.coinScore, 4200);
  EXPECT_EQ(e->FindComponents<DataManagement>().size(), 1u);
  // The duplicate neither repaired the file nor set it aside: the bytes are as written above and
  // there is no ".bad".
  EXPECT_EQ(FileBytes(), (std::vector<std::uint8_t>{0xde, 0xad}));
  EXPECT_FALSE(fs::exists(SavePath() + ".bad"));
  // The live store found nothing unusable when it started, so its own save may replace these
  // bytes.
  live.Save();
  EXPECT_EQ(Stored().GetCoinScore(), 4200);
}

// A second game on a folder reads what is there, plays from it, and neither writes the file
// nor moves it aside: the first game's save may be read halfway through a write.
TEST_F(StoreTest, WithTheFolderHeldByAnotherGameNothingIsWrittenOrMoved) {
  GameDataManager record;
  record.SetCoinScore(12345);
  const std::vector<std::uint8_t> progress = game::nrbf::Write(record);
  const struct {
    const char* name;
    std::vector<std::uint8_t> file;  // empty: none
    std::int32_t gold;               // played from
  } cases[] = {{"no file", {}, 0}, {"progress", progress, 12345}, {"undecodable", Undecodable(), 0}};
  for (const auto& c : cases) {
    SetUp();
    if (!c.file.empty()) WriteFile(c.file);
    readOnly = true;
    DataManagement& store = Start();
    EXPECT_EQ(store.coinScore, c.gold) << c.name;
    store.coinScore += 7;
    store.Save();
    e->Frame(1.0 / 60);
    EXPECT_EQ(FileBytes(), c.file) << c.name;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    EXPECT_EQ(names.size(), c.file.empty() ? 0u : 1u) << c.name;
    e.reset();
  }
}

TEST_F(StoreTest, SaveThenLoadGivesTheLiveFieldsBack) {
  DataManagement& store = Start();
  store.coinScore = 10000;
  store.ankhKey = -2;
  store.playerScore = 0.1f;
  (*store.dances)[7] = true;
  store.selectedDances = 7;
  store.Save();
  store.Load();
  const GameDataManager& r = *store.record();
  // Load refreshes the record from disk, so the values are read from there. Exact comparison of
  // 0.1f is fine, since the file keeps the float's bits.
  EXPECT_EQ(r.GetCoinScore(), 10000);
  EXPECT_EQ(r.GetAnkhKeys(), -2);
  EXPECT_EQ(r.GetPlayerScore(), 0.1f);
  EXPECT_TRUE((*r.GetDances())[7]);
  EXPECT_EQ(r.GetSelectedDances(), 7);
}

// Saves that fail are told once, naming the folder and the reason, and the game plays on; the
// next save the folder takes puts the progress back on disk.
TEST_F(StoreTest, AnUnwritableDirectoryIsToldOnceAndLeavesTheGameGoing) {
  DataManagement& store = Start();
  EXPECT_TRUE(store.ProgressSaved());
  store.coinScore = 77;
  fs::remove_all(dir);
  WriteFile({1, 2, 3}, dir);  // the directory is now a plain file
  SleepPastACheck();
  testing::internal::CaptureStderr();
  for (int i = 0; i < 3; ++i) store.Save();
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(store.coinScore, 77);
  EXPECT_FALSE(store.ProgressSaved());
  EXPECT_TRUE(e->log().lines().empty());
  EXPECT_EQ(said, "[save] " + dir +
                      ": progress cannot be saved (Not a directory); playing on, and saving "
                      "again once the folder takes it\n");

  fs::remove(dir);
  fs::create_directories(dir);
  store.Save();
  EXPECT_TRUE(store.ProgressSaved());
  EXPECT_EQ(Stored().GetCoinScore(), 77);
}

// A folder that cannot be made is the reason told, not the missing folder of the temporary
// file the save would have been written to first.
TEST_F(StoreTest, AFolderThatCannotBeMadeIsTheReasonTold) {
  // The kernel's own file system refuses new folders even to root, and no one else can fill it.
  const std::string unmakeable = "/sys/ankh-runner-test/data";
  errno = 0;
  if (::mkdir("/sys/ankh-runner-test", 0700) == 0) {
    ::rmdir("/sys/ankh-runner-test");
    GTEST_SKIP() << "/sys takes new folders here";
  }
  if (errno == EEXIST || errno == ENOENT) GTEST_SKIP() << "no kernel file system at /sys";
  const std::string reason = std::strerror(errno);
  dir = unmakeable;
  testing::internal::CaptureStderr();
  DataManagement& store = Start();
  store.Save();
  const std::string said = testing::internal::GetCapturedStderr();
  dir = folder.path();
  EXPECT_FALSE(store.ProgressSaved());
  EXPECT_NE(said.find(unmakeable + ": progress cannot be saved (" + reason + ")"), std::string::npos) << said;
}

TEST_F(StoreTest, ArraysOfOtherLengthsAreMadeSafeToIndex) {
  struct Case {
    const char* what;
    game::BoolArray players, dances;
    std::vector<bool> expectPlayers;
    std::size_t expectDances;
  };
  const auto make = [](std::vector<bool> v) { return std::make_shared<std::vector<bool>>(v); };
  const Case cases[] = {
      {"absent", nullptr, nullptr, kFirstPlayers, 16},
      {"short",
       make({true, false, true}),
       make({true}),
       {true, false, true, false, false, false, false, false, false},
       16},
      {"long", make(std::vector<bool>(12, true)), make(std::vector<bool>(20, true)), std::vector<bool>(12, true), 20},
  };
  for (const Case& c : cases) {
    SetUp();
    GameDataManager r;
    r.SetPlayers(c.players);
    r.SetDances(c.dances);
    r.SetCoinScore(31);
    WriteFile(game::nrbf::Write(r));
    DataManagement& store = Start();
    EXPECT_EQ(*store.players, c.expectPlayers) << c.what;
    EXPECT_EQ(store.dances->size(), c.expectDances) << c.what;
    EXPECT_EQ(store.coinScore, 31) << c.what;  // the other values are kept
    EXPECT_EQ(store.dances.get(), store.record()->GetDances().get()) << c.what;
    TearDown();
  }
}

TEST(DataDirectory, IsMadeWithItsParentsPrivately) {
  const ankhtest::TempDirectory folder("ankh-private");
  const std::string base = folder.path();
  engine::EngineConfig config;
  config.dataDirectory = base + "/a/b";
  engine::Engine e(config);
  // Called for its effect: it creates the folder, and neither "a" nor "b" exists before.
  e.DataDirectory();
  struct stat info {};
  ASSERT_EQ(::stat((base + "/a/b").c_str(), &info), 0);
  // The mask drops the file type and keeps the permission bits. 0700 lets only the owner in, where
  // a plain mkdir with mode 0777 under the common umask of 022 would give 0755.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

}  // namespace
}  // namespace datatest
