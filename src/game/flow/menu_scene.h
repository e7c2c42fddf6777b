// menu_scene.h: the controller of the "Menu" level: the selected character on show, the gold
// label and price tags, the settings and selection panels, character selection and purchase,
// the rewarded-advert grants, and the in-menu run: play swaps the menu view for the run's
// objects in place, without loading a level, and the run's game-over, continue, try-again,
// pause and back handlers live here too. Its try again reloads "Menu" and the reloaded menu
// goes straight into a new run (run_again.h); the ways back by the Menu buttons do not.
//
// Character purchase: characters 0, 1 and 8 are always there; 2 to 7 cost 10000 or 50000 gold
// after a confirmation. The confirmation panel is modal, because the buy step does not look at
// the gold again. Rewarded grants are saved at once, so quitting after an advert loses nothing.
// The gold label follows the store every frame, whichever part of the game changed the gold.
// Depends on: engine, data store, run controller, ads controller, menu display, click player.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/render_settings.h"
#include "engine/routine.h"
#include "engine/widgets.h"
#include "game/common/bool_array.h"

namespace game {

class MenuScene : public engine::Component {
 public:
  static inline engine::Ref<MenuScene> instance;

  // Players In Menu Scene
  std::vector<engine::Ref<engine::GameObject>> playersInMenu;
  // Player Selections
  std::int32_t selectedPlayers = 0;
  BoolArray players;
  engine::Ref<engine::GameObject> purchase;
  engine::Ref<engine::GameObject> PromoteTobuyCoins;
  engine::Ref<engine::Button> yesPurchaseTank;
  std::vector<engine::Ref<engine::Image>> select;
  // Coins
  engine::Ref<engine::Text> coinText;
  std::vector<engine::Ref<engine::Image>> priceTagCoin;
  engine::Ref<engine::GameObject> playersSelections;
  // Setting Panel
  engine::Ref<engine::GameObject> settingPanel;
  // Menu Scene
  engine::Ref<engine::GameObject> menuScene;
  engine::Ref<engine::GameObject> playerPositionGameobject;
  engine::Ref<engine::GameObject> environmentGameobject;
  engine::Ref<engine::Camera> menuCam;
  // Gameplay Scene
  engine::Ref<engine::GameObject> gameplayScene;
  engine::Ref<engine::Camera> gameplayCam;
  engine::Ref<engine::GameObject> environementInGameplay;
  engine::Ref<engine::GameObject> playersInGameplay;
  engine::Ref<engine::GameObject> mummyInGameplay;
  // Gameover
  engine::Ref<engine::GameObject> gameOverPanel;
  engine::Ref<engine::GameObject> showContinueButton;
  // Pause System
  engine::Ref<engine::GameObject> pausePanel;

  static constexpr std::int32_t kPrices[9] = {0, 0, 10000, 50000, 50000, 10000, 50000, 50000, 0};
  static constexpr std::int32_t kRewardGold = 200;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

  void InitializePlayerInMenuScene();
  void OpenPlayersSelections();
  void ClosePlayerSelections();
  void OpenSettingsPanel();
  void CloseSettingsPanel();
  void GoToGamePlayScene();
  // The day's course (daily_run.h); a plain run lets it go.
  void GoToDailyRun();
  void GameoverSystem();
  void ContinueButton();
  void TryAgainButton();
  void OpenPausePanel();
  void ResumeGame();
  void GoBack();
  void RewardAdGold();
  void RewardAdKey();

  void SelectPlayer0() { Select(0); }
  void SelectedPlayer1() { Select(1); }
  void SelectedPlayer2() { Press(2); }
  void SelectedPlayer3() { Press(3); }
  void SelectedPlayer4() { Press(4); }
  void SelectedPlayer5() { Press(5); }
  void SelectedPlayer6() { Press(6); }
  void SelectedPlayer7() { Press(7); }
  void SelectedPlayer8() { Select(8); }
  void BuyPlayer2(int /*index*/) { Buy(2); }
  void BuyPlayer3(int /*index*/) { Buy(3); }
  void BuyPlayer4(int /*index*/) { Buy(4); }
  void BuyPlayer5(int /*index*/) { Buy(5); }
  void BuyPlayer6(int /*index*/) { Buy(6); }
  void BuyPlayer7(int /*index*/) { Buy(7); }
  void BuyThisWeapon();
  void NoBuyThisWeapon();
  void NoBuyMoney();

 private:
  void InitializePlayers();
  void TapGameplayScene();
  void StartRun();
  void Select(int index);
  void Press(int index);
  void Buy(int index);
  void CancelPendingStops();
  std::vector<engine::RoutineId> stopScenes_;
};

}  // namespace game
