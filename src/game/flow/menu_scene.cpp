#include "game/flow/menu_scene.h"

#include "game/data/daily_run.h"

#include <string>

#include "engine/engine.h"
#include "game/ads/ad_controller_new.h"
#include "game/common/counters.h"
#include "game/data/data_management.h"
#include "game/flow/gameplay_controller.h"
#include "game/flow/run_again.h"
#include "game/flow/run_handlers.h"
#include "game/runner/swipes.h"
#include "game/shop/player_position_in_menu.h"

namespace game {
namespace {

// The list entry, or null when the index lies outside the list or the entry is empty. The negative
// test comes first, because the cast would turn -1 into a huge number.
template <class T>
T* At(const std::vector<engine::Ref<T>>& list, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
  return list[static_cast<std::size_t>(index)].get();
}

void ShowVideo() {
  if (AdControllerNew::instance) AdControllerNew::instance->ShowVideo();
}

}  // namespace

void MenuScene::OnCreate() { instance = this; }

// Rewards, the dance shop's purchases and the in-menu run all change the gold without a word
// to this controller: the label follows the store instead.
void MenuScene::OnFrame() {
  if (DataManagement::instance) ShowCount(coinText.get(), DataManagement::instance->coinScore);
}

void MenuScene::OnStart() {
  MakeModal(purchase);
  MakeModal(gameOverPanel);
  MakeModal(pausePanel);
  InitializePlayerInMenuScene();
  InitializePlayers();
  Show(gameplayScene, false);
  Show(playersInGameplay, false);
  Show(environementInGameplay, false);
  Show(mummyInGameplay, false);
  // Reloaded by the run's try again: the new run starts now, before a frame of the menu view.
  if (RunAgain::Take(engine())) TapGameplayScene();
}

// Only switches one character on and hides no other. An index without an entry in playersInMenu
// shows nothing.
void MenuScene::InitializePlayerInMenuScene() {
  if (!DataManagement::instance) return;
  if (engine::GameObject* shown = At(playersInMenu, DataManagement::instance->SelectedCharacter()))
    shown->SetActive(true);
}

void MenuScene::InitializePlayers() {
  DataManagement* store = DataManagement::instance.get();
  if (!store) return;
  ShowCount(coinText.get(), store->coinScore);  // no leading space here
  // The one on show: a stored index this build does not have counts as the default character
  // until the player selects one.
  selectedPlayers = store->SelectedCharacter();
  // Press does nothing while this list is empty of a value.
  players = store->players;
  if (!players) return;
  // Price tags start at character 2, so the tag of character k is entry k - 2: owning character 5
  // hides entry 3. Tags are only hidden here, never shown again.
  for (int k = 2; k < static_cast<int>(players->size()); ++k)
    if ((*players)[static_cast<std::size_t>(k)])
      if (engine::Image* tag = At(priceTagCoin, k - 2)) tag->gameObject().SetActive(false);
}

void MenuScene::OpenPlayersSelections() {
  PlayClick();
  Show(playersSelections, true);
}

void MenuScene::ClosePlayerSelections() {
  PlayClick();
  Show(playersSelections, false);
}

void MenuScene::OpenSettingsPanel() {
  PlayClick();
  Show(settingPanel, true);
}

void MenuScene::CloseSettingsPanel() {
  PlayClick();
  Show(settingPanel, false);
}

void MenuScene::GoToGamePlayScene() {
  if (DailyRun* daily = DailyRun::instance.get()) daily->Leave();  // a plain run
  StartRun();
}

void MenuScene::GoToDailyRun() {
  if (DailyRun* daily = DailyRun::instance.get()) daily->Enter();
  StartRun();
}

void MenuScene::StartRun() {
  engine().SetTimeScale(1.0f);
  PlayClick();
  TapGameplayScene();
}

void MenuScene::TapGameplayScene() {
  // The run's world draws its layout as it starts, from this run's course seed alone.
  engine().random().Seed(engine().NextCourseSeed());
  // In this order: the run's objects are created as they are shown, the scene first, then its
  // camera, then the characters, which look the others up.
  Show(gameplayScene, true);
  if (gameplayCam) gameplayCam->gameObject().SetActive(true);
  Show(playersInGameplay, true);
  Show(environementInGameplay, true);
  Show(mummyInGameplay, true);
  Show(menuScene, false);
  Show(playerPositionGameobject, false);
  Show(environmentGameobject, false);
  if (menuCam) menuCam->gameObject().SetActive(false);
}

void MenuScene::GameoverSystem() {
  HoldBackGameOver(engine(), gameOverPanel);
  ShowVideo();
  // The id is kept so that a continue within the 0.2 s can still cancel the stop.
  if (const engine::RoutineId id = StartRoutine(StopWorld(engine(), 0.2f))) stopScenes_.push_back(id);
  Show(gameOverPanel, true);
  if (Swipes::instance) Swipes::instance->isGameover = true;
}

void MenuScene::CancelPendingStops() {
  // Ids are dropped nowhere else here, so the list can also hold routines that have already ended.
  for (engine::RoutineId id : stopScenes_) StopRoutine(id);
  stopScenes_.clear();
  // The in-menu run ends through the run controller among its objects: its stop routine is
  // cancelled where it runs.
  if (GameplayController::instance) GameplayController::instance->CancelPendingStop();
}

void MenuScene::ContinueButton() {
  // The cancel is handed over as a callback and runs when ContinueWithKey calls it.
  ContinueWithKey(engine(), showContinueButton, gameOverPanel, [this] { CancelPendingStops(); });
}

void MenuScene::TryAgainButton() {
  PlayClick();
  RunAgain::Ask(engine());
  LeaveRun(engine(), "Menu");
}

void MenuScene::OpenPausePanel() {
  ShowVideo();
  PauseRun(engine(), pausePanel);
}

void MenuScene::ResumeGame() { ResumeRun(engine(), pausePanel); }

void MenuScene::GoBack() {
  PlayClick();
  engine().SetTimeScale(1.0f);
  Show(pausePanel, false);
  LeaveRun(engine(), "Menu");
}

void MenuScene::RewardAdGold() {
  if (AdControllerNew::instance) AdControllerNew::instance->ShowRewardedVideo();
  if (DataManagement* store = DataManagement::instance.get()) {
    AddToCount(store->coinScore, kRewardGold);
    store->Save();  // nothing else saves in the menu until a purchase
  }
}

void MenuScene::RewardAdKey() {
  if (AdControllerNew::instance) AdControllerNew::instance->ShowRewardedVideo();
  if (DataManagement* store = DataManagement::instance.get()) {
    AddToCount(store->ankhKey, 1);
    store->Save();
  }
}

void MenuScene::Select(int index) {
  // Pressing the character already selected neither saves nor clicks.
  if (selectedPlayers == index) return;
  DataManagement* store = DataManagement::instance.get();
  if (!store) return;
  selectedPlayers = index;
  // The store must change before InitializePlayerInMenuScene below, which reads the selection back
  // from it.
  store->selectedPlayers = index;
  store->Save();
  if (engine::Image* mark = At(select, index)) mark->gameObject().SetActive(false);
  Log("selectedPlayers " + std::to_string(index));
  if (PlayerPositionInMenu::instance) PlayerPositionInMenu::instance->OrganizePlayers();
  InitializePlayerInMenuScene();
  PlayClick();
}

// An owned character is selected at once; an index past the end of the list counts as not owned.
// Gold equal to the price is enough: at a price of 500, 499 opens the coin promotion and 500 the
// offer.
void MenuScene::Press(int index) {
  DataManagement* store = DataManagement::instance.get();
  if (!store || !players) return;
  if (static_cast<std::size_t>(index) < players->size() && (*players)[static_cast<std::size_t>(index)]) {
    Select(index);
  } else if (store->coinScore < kPrices[index]) {
    Show(PromoteTobuyCoins, true);
  } else {
    Show(purchase, true);
    if (yesPurchaseTank) {
      // Only the handler of the latest offer stays; the level's own handlers are kept.
      yesPurchaseTank->onClick.RemoveAllListeners();
      switch (index) {
        case 2: yesPurchaseTank->onClick.AddListener([this] { BuyPlayer2(2); }); break;
        case 3: yesPurchaseTank->onClick.AddListener([this] { BuyPlayer3(3); }); break;
        case 4: yesPurchaseTank->onClick.AddListener([this] { BuyPlayer4(4); }); break;
        case 5: yesPurchaseTank->onClick.AddListener([this] { BuyPlayer5(5); }); break;
        case 6: yesPurchaseTank->onClick.AddListener([this] { BuyPlayer6(6); }); break;
        case 7: yesPurchaseTank->onClick.AddListener([this] { BuyPlayer7(7); }); break;
        default: break;
      }
    }
  }
}

// Takes the price without looking at the gold or the ownership again; Press does that before it
// makes the offer. An index past the list changes nothing and costs nothing.
void MenuScene::Buy(int index) {
  DataManagement* store = DataManagement::instance.get();
  if (!store || !store->players || static_cast<std::size_t>(index) >= store->players->size()) return;
  (*store->players)[static_cast<std::size_t>(index)] = true;
  AddToCount(store->coinScore, -kPrices[index]);
  // One save after both changes, so that no save made here holds the character without its
  // payment.
  store->Save();
  // Refreshes the label, hides the sold character's tag and renews `players`, so that the next
  // Press selects instead of offering.
  InitializePlayers();
}

// Only closes the offer; the purchase itself hangs on the handler Press adds to yesPurchaseTank.
void MenuScene::BuyThisWeapon() {
  PlayClick();
  Show(purchase, false);
}

void MenuScene::NoBuyThisWeapon() {
  PlayClick();
  Show(purchase, false);
}

void MenuScene::NoBuyMoney() {
  PlayClick();
  Show(PromoteTobuyCoins, false);
}

}  // namespace game
