// menu_level_test.cpp: the real "Menu" level: it builds and runs with its run hidden, its
// display models leave the run's class-wide handles alone, play switches to its own run with
// exactly one runner that the camera and the gold follow, and every button in both levels is
// bound to something.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/gameplay_level.h"
#include "content/menu_level.h"
#include "engine/animator.h"
#include "game/camera/camera_follow.h"
#include "game/data/data_management.h"
#include "game/flow/gameplay_controller.h"
#include "game/flow/menu_scene.h"
#include "game/runner/player.h"
#include "game/runner/swipes.h"
#include "game/world/objects_manager.h"
#include "level_fixture.h"
#include "physics/character_body.h"

namespace contenttest {
namespace {

struct MenuLevelTest : LevelTest {
  game::MenuScene& Menu() { return *game::MenuScene::instance; }
  int ShownMenuCharacters() {
    int shown = 0;
    for (const auto& c : Menu().playersInMenu) shown += c->activeInHierarchy() ? 1 : 0;
    return shown;
  }
};

TEST_F(MenuLevelTest, OpensFirstWithTheSelectedCharacterOnShowAndTheRunHidden) {
  EXPECT_EQ(e->LevelName(), content::kMenuLevel);
  Frames(600);
  ASSERT_TRUE(game::MenuScene::instance);
  EXPECT_EQ(Menu().playersInMenu.size(), 9u);
  EXPECT_EQ(ShownMenuCharacters(), 1);
  EXPECT_TRUE(Menu().playersInMenu[0]->activeInHierarchy());
  EXPECT_EQ(e->FindByTag("Player"), nullptr);
  EXPECT_FALSE(Menu().gameplayScene->activeSelf());
  EXPECT_FALSE(Menu().gameplayCam->gameObject().activeSelf());
  EXPECT_EQ(e->MainCamera(), Menu().menuCam.get());
  // Display models only: nothing on them may take the run's handles.
  EXPECT_FALSE(game::Swipes::instance);
  EXPECT_FALSE(game::Player::instance);
  for (const auto& c : Menu().playersInMenu) {
    EXPECT_EQ(c->GetComponentInChildren<game::Swipes>(true), nullptr) << c->name;
    EXPECT_EQ(c->GetComponentInChildren<physics::CharacterBody>(true), nullptr) << c->name;
  }
}

TEST_F(MenuLevelTest, SelectingACharacterPutsItOnShowAndRunsItInTheGameplayLevel) {
  Frames(1);
  Click(*Named("Characters Button"));
  Click(*Named("Select DefaultGirl Button"));
  EXPECT_EQ(game::DataManagement::instance->selectedPlayers, 1);
  EXPECT_TRUE(Menu().playersInMenu[1]->activeInHierarchy());
  EXPECT_EQ(ShownMenuCharacters(), 1);
  Open(content::kGameplayLevel);
  Frames(60);
  ASSERT_NE(e->FindByTag("Player"), nullptr);
  EXPECT_EQ(e->FindAllByTag("Player").size(), 1u);
  bool girl = false;
  for (engine::GameObject* child : e->FindByTag("Player")->children()) girl |= child->name == "DefaultGirl";
  EXPECT_TRUE(girl);
}

// Play: the run controller among the run objects makes the one runner at its start-up; the
// gold spawner and the camera rig, shown after it, find that runner.
TEST_F(MenuLevelTest, PlayStartsTheInMenuRunWithExactlyOneRunnerThatIsFollowed) {
  Frames(1);
  Click(*Named("Play Button"));
  EXPECT_TRUE(Menu().gameplayScene->activeSelf());
  EXPECT_FALSE(Menu().menuScene->activeSelf());
  Frames(600);
  ASSERT_EQ(e->FindAllByTag("Player").size(), 1u);
  engine::GameObject& runner = *e->FindByTag("Player");
  EXPECT_EQ(game::Swipes::instance->gameObject().name, "DEFAULT BOY");
  EXPECT_GT(runner.transform().position().z, 20.0f);
  ASSERT_TRUE(game::CameraFollow::instance);
  EXPECT_EQ(game::CameraFollow::instance->playertransform.get(), &runner);
  EXPECT_EQ(e->MainCamera(), Menu().gameplayCam.get());
  const engine::Vec3 offset = e->MainCamera()->transform().position() - runner.transform().position();
  EXPECT_LT(offset.z, -50.0f);
  ASSERT_TRUE(game::ObjectsManager::instance);
  EXPECT_TRUE(game::ObjectsManager::instance->player);
  EXPECT_GT(game::ObjectsManager::instance->zPos, runner.transform().position().z);
  EXPECT_EQ(game::GameplayController::instance->gameOverPanel.get(), Menu().gameOverPanel.get());
}

// The run's try again reloads "Menu", whose start-up goes straight into a new run: the first
// frame after the load is the run's, with the run's camera and no play button; the ways back
// by the Menu buttons (from the pause and from the game over) open the menu as ever. The
// gameplay level's try again runs at once too.
TEST_F(MenuLevelTest, TryAgainRunsAtOnceAndTheWaysBackOpenTheMenu) {
  auto endRun = [&] {
    ASSERT_TRUE(game::GameplayController::instance);
    game::GameplayController::instance->GameoverSystem();
    Frames(60);  // past the beat, the panel pressable
  };
  auto child = [](engine::GameObject* panel, const char* name) -> engine::GameObject* {
    for (engine::GameObject* c : panel->children())
      if (c->name == name) return c;
    return nullptr;
  };
  auto running = [&] {
    return game::Swipes::instance && !game::Swipes::instance->isGameover && e->TimeScale() == 1.0f;
  };
  Frames(1);
  Click(*Named("Play Button"));
  Frames(120);
  endRun();
  Click(*Named("Try Again Button"));
  EXPECT_EQ(e->LevelName(), content::kMenuLevel);
  Frames(1);
  ASSERT_TRUE(game::MenuScene::instance);
  EXPECT_FALSE(Menu().menuScene->activeSelf());
  EXPECT_EQ(e->MainCamera(), Menu().gameplayCam.get());
  EXPECT_EQ(e->FindByName("Play Button"), nullptr);
  ASSERT_TRUE(running());
  const float startZ = game::Swipes::instance->transform().position().z;
  Frames(60);
  EXPECT_TRUE(running());
  EXPECT_GT(game::Swipes::instance->transform().position().z, startZ + 1.0f);
  EXPECT_EQ(e->FindAllByTag("Player").size(), 1u);

  struct Way {
    const char* name;
    bool fromPause;
  };
  for (const Way way : {Way{"back from the pause", true}, Way{"back from the game over", false}}) {
    SCOPED_TRACE(way.name);
    engine::GameObject* back = nullptr;
    if (way.fromPause) {
      Click(*Named("Pause Button"));
      back = child(Named("Pause Panel"), "Back To Menu Button");
    } else {
      endRun();
      back = child(Named("Game Over Panel"), "Back To Menu Button");
    }
    ASSERT_NE(back, nullptr);
    Click(*back);
    Frames(60);
    ASSERT_TRUE(game::MenuScene::instance);
    EXPECT_TRUE(Menu().menuScene->activeSelf());
    EXPECT_FALSE(Menu().gameplayScene->activeSelf());
    EXPECT_EQ(e->FindByTag("Player"), nullptr);
    ASSERT_NE(e->FindByName("Play Button"), nullptr);
    Click(*Named("Play Button"));
    Frames(60);
  }

  Open(content::kGameplayLevel);
  Frames(60);
  endRun();
  Click(*Named("Try Again Button"));
  Frames(1);
  EXPECT_EQ(e->LevelName(), content::kGameplayLevel);
  EXPECT_TRUE(running());
}

// With no keys the game-over panel offers one for a rewarded advert in the continue control's
// place; taken, the key is granted at once and saved, and the continue spends it. Once a run:
// the run's next game over offers nothing. The summary does not count the key as picked up.
TEST_F(MenuLevelTest, AKeyForAnAdvertRevivesARunWithoutKeysOncePerRun) {
  for (const char* level : {content::kMenuLevel, content::kGameplayLevel}) {
    SCOPED_TRACE(level);
    Open(level);
    auto& ads = dynamic_cast<engine::ScriptedAdService&>(e->ads());
    ads.SetReady("Rewarded_Video");
    ads.ClearCalls();
    if (std::string(level) == content::kMenuLevel) Click(*Named("Play Button"));
    Frames(60);
    game::DataManagement& store = *game::DataManagement::instance;
    ASSERT_EQ(store.ankhKey, 0);
    auto gameOver = [&] {
      game::GameplayController::instance->GameoverSystem();
      Frames(60);
    };
    engine::GameObject* offer = Named("Key For Advert Button");
    engine::GameObject* resume = Named("Continue With Key Button");
    ASSERT_TRUE(offer && resume);
    EXPECT_FALSE(offer->activeInHierarchy());

    gameOver();
    EXPECT_TRUE(offer->activeInHierarchy());
    EXPECT_FALSE(resume->activeInHierarchy());
    Click(*offer);
    EXPECT_EQ(ads.Count("Show Rewarded_Video"), 1u);
    EXPECT_EQ(store.ankhKey, 1);
    EXPECT_FALSE(offer->activeInHierarchy());
    ASSERT_TRUE(resume->activeInHierarchy());
    Click(*resume);
    EXPECT_EQ(store.ankhKey, 0);
    EXPECT_FALSE(game::Swipes::instance->isGameover);
    const float z = game::Swipes::instance->transform().position().z;
    Frames(60);
    EXPECT_GT(game::Swipes::instance->transform().position().z, z + 1.0f) << "the run goes on";

    gameOver();
    EXPECT_FALSE(offer->activeInHierarchy()) << "once a run";
    EXPECT_TRUE(resume->activeInHierarchy());
    EXPECT_EQ(Named("Run Key Label")->GetComponent<engine::Text>()->text, "+0");
    EXPECT_EQ(ads.Count("Show Rewarded_Video"), 1u);
  }
}

// The menu's dancer is dressed as the character each dance is named after: standing as the
// selected dance's character while that dance is not bought, dancing a dance the moment it is
// bought, dancing the selected dance when the menu opens, and changing with a pick.
TEST_F(MenuLevelTest, TheDancerDancesEachDanceAsItsOwnCharacter) {
  game::DataManagement::instance->coinScore = 20000;
  game::DataManagement::instance->Save();
  Open(content::kMenuLevel);
  // Looked up afresh: each load of the menu makes a new dancer.
  auto shown = [&] {
    std::vector<std::string> looks;
    for (engine::GameObject* c : Named("Dancer")->children())
      if (c->activeInHierarchy()) looks.push_back(c->name);
    return looks;
  };
  auto dancing = [&] {
    const engine::Animator& moves = *Named("Dancer")->GetComponent<engine::Animator>();
    return moves.GetBool("IsDancing") ? 1 : moves.GetBool("IsBellyDancing") ? 2 : 0;
  };
  auto buy = [&](const char* tile) {
    Click(*Named("Dances Button"));
    Click(*Named(tile));
    Click(*Named("Yes Dance Button"));
  };
  EXPECT_EQ(shown(), std::vector<std::string>{"DefaultGirl"});  // dance 0, not bought
  EXPECT_EQ(dancing(), 0);

  buy("BoyRedCrown Dance Two Button");  // dance 5
  EXPECT_EQ(shown(), std::vector<std::string>{"BoyRedCrown"});
  EXPECT_EQ(dancing(), 2);
  EXPECT_EQ(game::DataManagement::instance->selectedDances, 0) << "bought, not picked";

  Open(content::kMenuLevel);  // the pick is still dance 0, not bought
  EXPECT_EQ(shown(), std::vector<std::string>{"DefaultGirl"});
  EXPECT_EQ(dancing(), 0);
  Click(*Named("Dances Button"));
  Click(*Named("BoyRedCrown Dance Two Button"));
  EXPECT_EQ(game::DataManagement::instance->selectedDances, 5);
  EXPECT_EQ(shown(), std::vector<std::string>{"BoyRedCrown"});
  EXPECT_EQ(dancing(), 2);

  Open(content::kMenuLevel);
  EXPECT_EQ(shown(), std::vector<std::string>{"BoyRedCrown"});
  EXPECT_EQ(dancing(), 2);
  buy("GirlCrown Dance One Button");  // dance 8
  EXPECT_EQ(shown(), std::vector<std::string>{"GirlCrown"});
  EXPECT_EQ(dancing(), 1);
}

// Every button of both levels, hidden ones included, does something when pressed.
TEST_F(MenuLevelTest, EveryButtonInBothLevelsIsBound) {
  for (const char* level : {content::kMenuLevel, content::kGameplayLevel}) {
    Open(level);
    int buttons = 0;
    for (engine::GameObject* o : Objects())
      for (const auto& c : o->components())
        if (auto* button = dynamic_cast<engine::Button*>(c.get())) {
          ++buttons;
          EXPECT_GE(button->onClick.configuredCount(), 1u) << level << ": " << o->name;
        }
    // Menu: 9 + 7 for characters, 8 settings (open, close, sound, music, hints, picture,
    // vibration, reduce motion), 16 + 5 dances, play, the daily run and two adverts, 2 for the
    // best runs (open, close), 2 for the missions, 8 for its run (pause, resume, back, continue,
    // a key for an advert, try again, back, share).
    EXPECT_EQ(buttons, std::string(level) == content::kMenuLevel ? 61 : 8) << level;
  }
}

}  // namespace
}  // namespace contenttest
