// The progress store: first start, restoring, the duplicate, failures and repairs.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <fstream>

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

  // Emptied again for each case of a test that steps through cases.
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    e.reset();
    fs::remove_all(dir);
  }
  std::string SavePath() const { return dir + "/DataManagement.data"; }

  // Starts the game with a level holding the store, as "Menu" does.
  DataManagement& Start(std::function<void(DataManagement&)> configure = {}) {
    engine::EngineConfig config;
    config.dataDirectory = dir;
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

const std::vector<bool> kFirstPlayers = {true, true, false, false, false, false, false, false, false};

TEST_F(StoreTest, FirstStartWithoutAFileBuildsAndWritesFirstStartProgress) {
  DataManagement& store = Start();
  EXPECT_EQ(*store.players, kFirstPlayers);
  EXPECT_EQ(*store.dances, std::vector<bool>(16, false));
  EXPECT_FALSE(store.isGameStartedFromFirstTime);
  EXPECT_EQ(store.coinScore, 0);
  EXPECT_TRUE(store.gameObject().IsPersistent());
  const GameDataManager saved = Stored();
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
  GameDataManager r;
  auto players = game::MakeBoolArray(9);
  (*players)[4] = true;
  r.SetPlayers(players);
  r.SetDances(game::MakeBoolArray(16));
  r.SetCoinScore(-7);  // values other parts wrote are kept as they are, negative included
  r.SetAnkhKeys(0);
  r.SetSelectedPlayers(4);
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
  EXPECT_EQ(before.st_ino, after.st_ino);
  EXPECT_EQ(before.st_mtim.tv_nsec, after.st_mtim.tv_nsec);
  EXPECT_EQ(before.st_mtim.tv_sec, after.st_mtim.tv_sec);
}

TEST_F(StoreTest, UnusableFilesLeadToTheFirstStartAndAreKeptAside) {
  GameDataManager firstFlag;
  firstFlag.SetIsGameStartedFromFirstTime(true);
  firstFlag.SetCoinScore(999);
  Bytes otherClass;
  otherClass.Append(Header(1)).Append(Library(2, "Other")).U8({5}).I32(1).Str("Settings").I32(0).I32(2);
  otherClass.U8({11});
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    bool keptAside;
  };
  const Case cases[] = {
      {"empty", {}, false},
      {"random bytes", {0x13, 0x37, 0xc0, 0xde, 0x00, 0xff, 0x42}, true},
      {"another class", otherClass.v, true},
      {"first-start flag set", game::nrbf::Write(firstFlag), false},
  };
  for (const Case& c : cases) {
    SetUp();
    WriteFile(c.bytes);
    DataManagement& store = Start();
    EXPECT_EQ(*store.players, kFirstPlayers) << c.what;
    EXPECT_EQ(store.coinScore, 0) << c.what;  // nothing of the old record is used
    EXPECT_FALSE(Stored().GetIsGameStartedFromFirstTime()) << c.what;
    EXPECT_TRUE(e->log().lines().empty()) << c.what;
    EXPECT_EQ(fs::exists(SavePath() + ".bad"), c.keptAside) << c.what;
    if (c.keptAside) {
      EXPECT_EQ(game::ReadWholeFile(SavePath() + ".bad", 4096), c.bytes) << c.what;
    }
    TearDown();
  }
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
  EXPECT_EQ(FileBytes(), (std::vector<std::uint8_t>{0xde, 0xad}));
  EXPECT_FALSE(fs::exists(SavePath() + ".bad"));
  live.Save();
  EXPECT_EQ(Stored().GetCoinScore(), 4200);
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
  EXPECT_EQ(r.GetCoinScore(), 10000);
  EXPECT_EQ(r.GetAnkhKeys(), -2);
  EXPECT_EQ(r.GetPlayerScore(), 0.1f);
  EXPECT_TRUE((*r.GetDances())[7]);
  EXPECT_EQ(r.GetSelectedDances(), 7);
}

TEST_F(StoreTest, AnUnwritableDirectoryLeavesTheGameGoing) {
  DataManagement& store = Start();
  store.coinScore = 77;
  fs::remove_all(dir);
  WriteFile({1, 2, 3}, dir);  // the directory is now a plain file
  store.Save();
  EXPECT_EQ(store.coinScore, 77);
  EXPECT_TRUE(e->log().lines().empty());
  fs::remove(dir);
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
      {"short", make({true, false, true}), make({true}),
       {true, false, true, false, false, false, false, false, false}, 16},
      {"long", make(std::vector<bool>(12, true)), make(std::vector<bool>(20, true)),
       std::vector<bool>(12, true), 20},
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
  e.DataDirectory();
  struct stat info {};
  ASSERT_EQ(::stat((base + "/a/b").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

}  // namespace
}  // namespace datatest
