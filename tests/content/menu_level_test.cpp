// menu_level_test.cpp: the real "Menu" level: it builds and runs with its run hidden, its
// display models leave the run's class-wide handles alone, play switches to its own run with
// exactly one runner that the camera and the gold follow, and every button in both levels is
// bound to something.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/gameplay_level.h"
#include "content/menu_level.h"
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
    // vibration, reduce motion), 16 + 5 dances, play and two adverts, 2 for the best runs (open,
    // close), 6 for its run.
    EXPECT_EQ(buttons, std::string(level) == content::kMenuLevel ? 56 : 6) << level;
  }
}

}  // namespace
}  // namespace contenttest
