// The menu controller: start-up, character purchase and selection, rewards, play.
#include <limits>
#include <string>

#include "flow_fixture.h"

namespace flowtest {
namespace {

using game::MenuScene;

struct MenuTest : FlowTest {
  MenuObjects objects;
  MenuScene* menu = nullptr;
  void Start(std::function<void(game::DataManagement&)> progress = {}) {
    e->RegisterLevel("Menu", [this](engine::Engine& en) { objects = MenuLevel(en); });
    e->LoadLevelNow("Menu");
    if (progress) {
      progress(Store());
      Store().Save();
      e->LoadLevel("Menu");  // start the menu again from that save
      Frames(1);
    }
    Frames(1);
    menu = MenuScene::instance.get();
  }
  bool Shown(const engine::Ref<GameObject>& o) { return o->activeSelf(); }
};

TEST_F(MenuTest, StartUpShowsTheSelectedCharacterTheGoldAndOnlyUnownedPriceTags) {
  Start([](game::DataManagement& s) {
    s.selectedPlayers = 3;
    s.coinScore = 1234;
    (*s.players)[2] = (*s.players)[3] = (*s.players)[5] = true;
  });
  for (int i = 0; i < 9; ++i) EXPECT_EQ(Shown(menu->playersInMenu[static_cast<std::size_t>(i)]), i == 3) << i;
  EXPECT_EQ(menu->coinText->text, "1234");  // no leading space in the menu
  const bool tagShown[6] = {false, false, true, false, true, true};
  for (int k = 0; k < 6; ++k)
    EXPECT_EQ(menu->priceTagCoin[static_cast<std::size_t>(k)]->gameObject().activeSelf(), tagShown[k]) << k;
  EXPECT_FALSE(Shown(menu->gameplayScene));
  EXPECT_FALSE(Shown(menu->playersInGameplay));
  EXPECT_FALSE(Shown(menu->mummyInGameplay));
}

TEST_F(MenuTest, PricesDecideBetweenThePromptAndTheOffer) {
  struct Case {
    int gold, character;
    bool offer;
  };
  const Case cases[] = {{9999, 2, false}, {10000, 2, true}, {30000, 3, false},
                        {30000, 5, true}, {50000, 3, true}, {49999, 7, false}};
  for (const Case& c : cases) {
    SetUp();
    Start([&](game::DataManagement& s) { s.coinScore = c.gold; });
    const int before = Store().coinScore;
    switch (c.character) {
      case 2: menu->SelectedPlayer2(); break;
      case 3: menu->SelectedPlayer3(); break;
      case 5: menu->SelectedPlayer5(); break;
      case 7: menu->SelectedPlayer7(); break;
    }
    EXPECT_EQ(Shown(menu->purchase), c.offer) << c.gold << " for " << c.character;
    EXPECT_EQ(Shown(menu->PromoteTobuyCoins), !c.offer) << c.gold << " for " << c.character;
    EXPECT_EQ(Store().coinScore, before);
    TearDown();
  }
}

TEST_F(MenuTest, DecliningOneOfferAndConfirmingAnotherBuysOnlyTheLast) {
  Start([](game::DataManagement& s) { s.coinScore = 60000; });
  menu->SelectedPlayer3();
  Click(*objects.decline);
  EXPECT_FALSE(Shown(menu->purchase));
  menu->SelectedPlayer6();
  Click(*objects.confirm);
  EXPECT_FALSE(Shown(menu->purchase));  // closed by the confirm button's own handler
  EXPECT_EQ(Store().coinScore, 10000);
  EXPECT_TRUE((*Store().players)[6]);
  EXPECT_FALSE((*Store().players)[3]);
  EXPECT_EQ(Store().selectedPlayers, 0);  // bought, not selected
  EXPECT_EQ(menu->coinText->text, "10000");
  EXPECT_FALSE(menu->priceTagCoin[4]->gameObject().activeSelf());
  EXPECT_EQ(Store().record()->GetCoinScore(), 10000);  // saved at once
}

TEST_F(MenuTest, SelectingLogsSavesShowsOneCharacterAndKeepsSelectMarksHidden) {
  Start([](game::DataManagement& s) { (*s.players)[2] = (*s.players)[4] = true; });
  menu->SelectedPlayer2();
  menu->SelectedPlayer4();
  EXPECT_EQ(e->log().Count("selectedPlayers 2"), 1u);
  EXPECT_EQ(e->log().Count("selectedPlayers 4"), 1u);
  EXPECT_FALSE(menu->select[2]->gameObject().activeSelf());
  EXPECT_FALSE(menu->select[4]->gameObject().activeSelf());
  for (int i = 0; i < 9; ++i) EXPECT_EQ(Shown(menu->playersInMenu[static_cast<std::size_t>(i)]), i == 4) << i;
  EXPECT_EQ(Store().record()->GetSelectedPlayers(), 4);
  const std::size_t lines = e->log().lines().size();
  menu->SelectedPlayer4();  // already selected: nothing at all
  menu->SelectedPlayer8();  // always there, no gold asked
  EXPECT_EQ(e->log().lines().size(), lines + 1);
  EXPECT_EQ(Store().selectedPlayers, 8);
}

TEST_F(MenuTest, RewardsAreGrantedAtOnceAndSaved) {
  Start();
  menu->RewardAdGold();
  menu->RewardAdKey();
  EXPECT_EQ(Store().coinScore, 200);
  EXPECT_EQ(Store().ankhKey, 1);
  EXPECT_EQ(e->log().Count("Rewarded is not ready!"), 2u);
  EXPECT_EQ(Store().record()->GetCoinScore(), 200);  // on disk, though nothing else saves here
  Frames(1);
  EXPECT_EQ(menu->coinText->text, "200");
}

// Whatever changes the gold (a reward, a purchase in the dance shop, a run in the menu), the
// label shows the store's amount from the next frame on, without a leading space.
TEST_F(MenuTest, TheGoldLabelFollowsTheStore) {
  Start();
  for (const std::int32_t gold : {4321, 0, -17, std::numeric_limits<std::int32_t>::max()}) {
    Store().coinScore = gold;
    Frames(1);
    EXPECT_EQ(menu->coinText->text, std::to_string(gold));
  }
}

// A save of 2147483647 gold or keys: a reward stays at the limit, on screen and on disk.
TEST_F(MenuTest, RewardsAtTheIntegerLimitStayThere) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  Start([](game::DataManagement& s) {
    s.coinScore = kMax - 150;
    s.ankhKey = kMax;
  });
  menu->RewardAdGold();
  menu->RewardAdGold();
  menu->RewardAdKey();
  EXPECT_EQ(Store().coinScore, kMax);
  EXPECT_EQ(Store().ankhKey, kMax);
  EXPECT_EQ(Store().record()->GetCoinScore(), kMax);
  EXPECT_EQ(Store().record()->GetAnkhKeys(), kMax);
  Frames(1);
  EXPECT_EQ(menu->coinText->text, "2147483647");
}

// A save from another build may name a character this one does not have: the menu shows the
// default one, as the run uses it, and the store keeps the stored index until a selection.
TEST_F(MenuTest, AStoredCharacterOutsideTheListShowsTheDefaultOneUntilOneIsSelected) {
  for (const std::int32_t stored : {9, 42, -1}) {
    SCOPED_TRACE(stored);
    SetUp();
    Start([&](game::DataManagement& s) { s.selectedPlayers = stored; });
    for (int i = 0; i < 9; ++i) EXPECT_EQ(Shown(menu->playersInMenu[static_cast<std::size_t>(i)]), i == 0) << i;
    EXPECT_EQ(menu->selectedPlayers, 0);
    menu->SelectPlayer0();  // the one on show is the selected one already
    EXPECT_EQ(Store().selectedPlayers, stored);
    EXPECT_EQ(Store().record()->GetSelectedPlayers(), stored);
    menu->SelectedPlayer1();
    EXPECT_EQ(Store().record()->GetSelectedPlayers(), 1);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(Shown(menu->playersInMenu[static_cast<std::size_t>(i)]), i == 1) << i;
    TearDown();
  }
}

TEST_F(MenuTest, PlaySwapsTheMenuViewForTheRunInPlace) {
  Start();
  e->SetTimeScale(0.0f);
  Click(*objects.play);
  EXPECT_EQ(e->TimeScale(), 1.0f);
  EXPECT_TRUE(Shown(menu->gameplayScene));
  EXPECT_TRUE(menu->gameplayCam->gameObject().activeSelf());
  EXPECT_FALSE(Shown(menu->menuScene));
  EXPECT_FALSE(menu->menuCam->gameObject().activeSelf());
  EXPECT_EQ(e->LevelName(), "Menu");
  Frames(2);
  ASSERT_TRUE(game::Swipes::instance);  // the run controller among the run objects made it
  EXPECT_EQ(game::Swipes::instance->gameObject().name, "runner 0");
  EXPECT_EQ(e->MainCamera(), menu->gameplayCam.get());
}

}  // namespace
}  // namespace flowtest
