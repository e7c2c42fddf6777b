// stored_progress_test.cpp: the real levels over what the save holds: a character or dance
// index this build does not have plays and shows as the default one in both levels and stays
// stored until the player selects; every gold label on screen shows the store's amount on the
// frame after it changes, whichever part of the menu changed it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "content/characters.h"
#include "content/gameplay_level.h"
#include "content/levels.h"
#include "content/menu_level.h"
#include "game/data/best_scores.h"
#include "game/data/data_management.h"
#include "game/data/nrbf.h"
#include "game/data/save_file.h"
#include "game/flow/menu_scene.h"
#include "game/runner/swipes.h"
#include "game/shop/dances_manager.h"
#include "level_fixture.h"

namespace contenttest {
namespace {

struct StoredProgressTest : LevelTest {
  game::DataManagement& Store() { return *game::DataManagement::instance; }
  game::GameDataManager OnDisk() {
    const auto bytes = game::ReadWholeFile(Store().SavePath(), 1 << 20).value_or(std::vector<std::uint8_t>{});
    const game::nrbf::Decoded d = game::nrbf::Read(bytes.data(), bytes.size());
    return d.record ? *d.record : game::GameDataManager{};
  }
  std::string Text(const char* label) { return Named(label)->GetComponent<engine::Text>()->text; }
  // The one runner of the level, checked to be the default character and to be running.
  void ExpectTheDefaultRunnerRuns() {
    ASSERT_EQ(e->FindAllByTag("Player").size(), 1u);
    engine::GameObject& runner = *e->FindByTag("Player");
    bool look = false;
    for (engine::GameObject* child : runner.children()) look |= child->name == content::kLooks[0];
    EXPECT_TRUE(look);
    const float z = runner.transform().position().z;
    Frames(60);
    EXPECT_GT(runner.transform().position().z, z + 1.0f);
  }
};

TEST_F(StoredProgressTest, StoredIndicesOutsideTheListsPlayAsTheDefaultsAndStayStored) {
  struct Case {
    std::int32_t character, dance;
  };
  for (const Case c : {Case{9, 16}, Case{42, 1000}, Case{-1, -1}}) {
    SCOPED_TRACE(std::to_string(c.character) + " " + std::to_string(c.dance));
    Store().selectedPlayers = c.character;
    Store().selectedDances = c.dance;
    Store().Save();
    Open(content::kMenuLevel);  // as a save from another build starts the game

    // The menu shows the default character, and its run runs it.
    game::MenuScene& menu = *game::MenuScene::instance;
    for (int i = 0; i < content::kCharacterCount; ++i)
      EXPECT_EQ(menu.playersInMenu[static_cast<std::size_t>(i)]->activeInHierarchy(), i == 0) << i;
    EXPECT_EQ(Named("Dance Shop")->GetComponent<game::DancesManager>()->selectedDances, 0);
    Click(*Named("Play Button"));
    ExpectTheDefaultRunnerRuns();

    // So does the gameplay level, saving every frame what the save held.
    Open(content::kGameplayLevel);
    ExpectTheDefaultRunnerRuns();
    const game::GameDataManager saved = OnDisk();
    EXPECT_EQ(saved.GetSelectedPlayers(), c.character);
    EXPECT_EQ(saved.GetSelectedDances(), c.dance);
    EXPECT_EQ(Store().selectedPlayers, c.character);
  }

  // Until the player selects.
  Open(content::kMenuLevel);
  Click(*Named("Characters Button"));
  Click(*Named("Select " + content::kLooks[1] + " Button"));
  EXPECT_EQ(OnDisk().GetSelectedPlayers(), 1);
}

// The menu's gold label and the dance shop's show what the store holds, whichever of the
// menu's parts changed it: a rewarded advert, a dance bought, a character bought.
TEST_F(StoredProgressTest, TheMenuCountsKeysAndShowsTheKeptBestAndListsTheBestRuns) {
  Frames(1);
  EXPECT_EQ(Text("Menu Key Label"), "0");
  EXPECT_EQ(Text("Menu Best Text"), "BEST 0");
  Click(*Named("Reward Key Button"));
  ASSERT_TRUE(game::BestScores::instance);
  game::BestScores& kept = *game::BestScores::instance;
  kept.Record(kept.BeginRun(), 412, 37, 2);
  Frames(1);
  EXPECT_EQ(Text("Menu Key Label"), "1");
  EXPECT_EQ(Text("Menu Best Text"), "BEST 412");
  Click(*Named("Best Scores Button"));
  Frames(1);
  const std::string first = Text("Best Run 1");
  EXPECT_EQ(first.rfind("1.  412   +37 gold   Boy Nems", 0), 0u) << first;
  EXPECT_EQ(Text("Best Run 2"), "");
}

TEST_F(StoredProgressTest, PurchaseQuestionsNameWhatIsOfferedAndItsPrice) {
  Store().coinScore = 60000;
  Frames(1);
  Click(*Named("Characters Button"));
  Click(*Named("Select BoyRedCrown Button"));
  EXPECT_EQ(Text("Purchase Question"), "Buy Boy Red Crown for 50000 gold?");
  Click(*Named("No Purchase Button"));
  Click(*Named("Close Selection Button"));
  Click(*Named("Dances Button"));
  Click(*Named(content::kLooks[2] + " Dance Two Button"));
  EXPECT_EQ(Text("Dance Purchase Question"), "Buy dance 2 of Boy Nems for 5000 gold?");
}

TEST_F(StoredProgressTest, EveryGoldLabelInTheMenuShowsTheStoresAmount) {
  Frames(1);
  const auto expectShown = [&](const char* after) {
    const std::string gold = std::to_string(Store().coinScore);
    EXPECT_EQ(Text("Menu Gold Label"), gold) << after;
    EXPECT_EQ(Text("Dance Gold Label"), gold) << after;
  };
  Click(*Named("Reward Gold Button"));
  EXPECT_EQ(Store().coinScore, 200);
  expectShown("a reward");

  Store().coinScore = 60000;  // a long run's gold
  Frames(1);
  Click(*Named("Dances Button"));
  Click(*Named(content::kLooks[1] + " Dance One Button"));
  Click(*Named("Yes Dance Button"));
  EXPECT_EQ(Store().coinScore, 55000);
  expectShown("a dance bought");
  Click(*Named("Close Dances Button"));

  Click(*Named("Characters Button"));
  Click(*Named("Select " + content::kLooks[2] + " Button"));
  Click(*Named("Yes Purchase Button"));
  EXPECT_EQ(Store().coinScore, 45000);
  expectShown("a character bought");
}

}  // namespace
}  // namespace contenttest
