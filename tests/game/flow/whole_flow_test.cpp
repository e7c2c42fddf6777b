// The whole flow over a small pair of levels: buy and select a character in the menu, play,
// collect gold, hit a pillar, continue with a key, hit again, try again, then a run in the
// gameplay level and back to the menu; the save holds it all.
#include "flow_fixture.h"
#include "game/data/nrbf.h"
#include "game/data/save_file.h"

namespace flowtest {
namespace {

GameObject& Coin(engine::Engine& en, GameObject& parent, float z) {
  GameObject& coin = en.CreateObject("coin");
  coin.tag = "Gold";
  coin.transform().SetPosition(Vec3(0, 1, z));
  auto& box = coin.AddComponent<physics::BoxCollider>();
  box.size = Vec3(0.6f);
  box.isTrigger = true;
  coin.SetParent(&parent);
  return coin;
}

GameObject& ButtonFor(GameObject& parent, const std::string& name, game::MenuScene& m,
                      void (game::MenuScene::*handler)()) {
  GameObject& b = parent.AddChild(name);
  b.AddComponent<engine::Button>().onClick.AddConfigured(m, handler);
  return b;
}

TEST_F(FlowTest, BuyPlayContinueTryAgainAndBackAreAllKept) {
  GameObject* continueButton = nullptr;
  GameObject* tryAgain = nullptr;
  GameObject* character2 = nullptr;
  MenuObjects menuObjects;
  e->RegisterLevel("Menu", [&](engine::Engine& en) {
    menuObjects = MenuLevel(en);
    game::MenuScene& m = *menuObjects.menu;
    GameObject& track = *m.environementInGameplay;
    for (float z : {5.0f, 9.0f, 13.0f}) Coin(en, track, z);
    Obstacle(en, 45.0f).SetParent(&track);  // a second pillar after the continue
    continueButton = m.showContinueButton.get();
    continueButton->AddComponent<engine::Button>().onClick.AddConfigured(m, &game::MenuScene::ContinueButton);
    tryAgain = &ButtonFor(*m.gameOverPanel, "Try Again", m, &game::MenuScene::TryAgainButton);
    character2 = &ButtonFor(en.CreateObject("Character Buttons"), "Character 2", m, &game::MenuScene::SelectedPlayer2);
  });
  GameObject* pauseButton = nullptr;
  GameObject* backButton = nullptr;
  e->RegisterLevel("Gameplay", [&](engine::Engine& en) {
    Common(en);
    game::GameplayController& run = RunController(en);
    pauseButton = &en.CreateObject("Pause");
    pauseButton->AddComponent<engine::Button>().onClick.AddConfigured(run, &game::GameplayController::OpenPausePanel);
    backButton = &run.pausePanel->AddChild("Back");
    backButton->AddComponent<engine::Button>().onClick.AddConfigured(run, &game::GameplayController::GoBack);
    GameObject& track = en.CreateObject("track");
    for (float z : {6.0f, 10.0f}) Coin(en, track, z);
  });

  // A player who has saved up: 10000 gold and a key.
  e->LoadLevelNow("Menu");
  Store().coinScore = 10000;
  Store().ankhKey = 1;
  Store().Save();
  e->LoadLevel("Menu");
  Frames(2);

  // Buy character 2, then select it.
  Click(*character2);
  Click(*menuObjects.confirm);
  EXPECT_EQ(Store().coinScore, 0);
  Click(*character2);
  EXPECT_EQ(Store().selectedPlayers, 2);

  // Play in the menu: three coins, then the pillar at z 30.
  Click(*menuObjects.play);
  Frames(60 * 12);
  ASSERT_TRUE(game::Swipes::instance);
  EXPECT_EQ(game::Swipes::instance->gameObject().name, "runner 2");
  EXPECT_EQ(Store().coinScore, 3);
  EXPECT_TRUE(game::Swipes::instance->isGameover);
  EXPECT_EQ(e->TimeScale(), 0.0f);

  // Continue with the key; the runner runs out of the first pillar into the second.
  Click(*continueButton);
  EXPECT_EQ(Store().ankhKey, 0);
  EXPECT_EQ(e->TimeScale(), 1.0f);
  Frames(60 * 8);
  EXPECT_TRUE(game::Swipes::instance->isGameover);
  EXPECT_GT(game::Swipes::instance->transform().position().z, 40.0f);

  // No key left: continue only hides its control. Try again goes back to the menu.
  Click(*continueButton);
  EXPECT_FALSE(continueButton->activeSelf());
  Click(*tryAgain);
  Frames(2);
  EXPECT_EQ(e->LevelName(), "Menu");
  EXPECT_EQ(e->TimeScale(), 1.0f);
  EXPECT_TRUE(menuObjects.menu->playersInMenu[2]->activeSelf());

  // A run in the gameplay level, with the selected character, then back to the menu.
  e->LoadLevel("Gameplay");
  Frames(60 * 4);
  EXPECT_EQ(game::Swipes::instance->gameObject().name, "character 2");
  EXPECT_EQ(Store().coinScore, 5);
  Click(*pauseButton);
  Click(*backButton);
  Frames(2);
  EXPECT_EQ(e->LevelName(), "Menu");
  EXPECT_EQ(e->TimeScale(), 1.0f);

  const auto bytes = game::ReadWholeFile(Store().SavePath(), 4096);
  ASSERT_TRUE(bytes);
  const game::nrbf::Decoded saved = game::nrbf::Read(bytes->data(), bytes->size());
  ASSERT_EQ(saved.status, game::nrbf::Status::Record);
  EXPECT_EQ(saved.record->GetCoinScore(), 5);
  EXPECT_EQ(saved.record->GetAnkhKeys(), 0);
  EXPECT_EQ(saved.record->GetSelectedPlayers(), 2);
  EXPECT_TRUE((*saved.record->GetPlayers())[2]);
}

}  // namespace
}  // namespace flowtest
