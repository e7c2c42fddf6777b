#include "game/flow/gameplay_controller.h"

#include <string>

#include "engine/engine.h"
#include "game/ads/ad_controller_new.h"
#include "game/common/counters.h"
#include "game/common/rounding.h"
#include "game/data/data_management.h"
#include "game/flow/run_handlers.h"
#include "game/runner/swipes.h"

namespace game {

namespace {

// The run's score shows after one space, as the gold and the keys do.
std::string Spaced(long long value) {
  std::string text(1, ' ');
  text += std::to_string(value);
  return text;
}

}  // namespace

void GameplayController::OnCreate() { instance = this; }

void GameplayController::OnStart() {
  MakeModal(gameOverPanel);
  MakeModal(pausePanel);
  ChangeSkybox();
  InitializePlayers();
  engine().renderSettings().fog = true;
}

void GameplayController::OnFrame() {
  InitializeScores();
  if (score > 100.0f && Swipes::instance) Swipes::instance->maxSpeed = 4.3f;
}

void GameplayController::ChangeSkybox() {
  const int count = static_cast<int>(mats.size());
  const int a = engine().random().Range(0, count);
  // Set and logged once per entry, always the same sky: the level's skies are few.
  for (int i = 0; i < count; ++i) {
    engine().renderSettings().skybox = mats[static_cast<std::size_t>(a)];
    Log(std::to_string(a) + " Number");
  }
}

void GameplayController::InitializePlayers() {
  if (!DataManagement::instance) return;
  // A stored index this build does not have runs the default character, or there would be no
  // runner at all; a level with fewer characters than that starts none rather than reading
  // past its list.
  const int selected = DataManagement::instance->SelectedCharacter();
  if (static_cast<std::size_t>(selected) >= players.size()) return;
  if (const engine::TemplatePtr& character = players[static_cast<std::size_t>(selected)])
    engine().Instantiate(*character);
}

void GameplayController::InitializeScores() {
  DataManagement* store = DataManagement::instance.get();
  if (store) ShowCount(coinText.get(), store->coinScore, " ");
  AddToScore(DeltaTime());
  if (scoreText) scoreText->text = Spaced(RoundHalfToEven(score));
  if (store) ShowCount(ankhText.get(), store->ankhKey, " ");
  // Every frame, paused or not: what was picked up is on disk by the end of the frame.
  if (store) store->Save();
}

void GameplayController::ScorePlayer() { AddToScore(DeltaTime()); }

void GameplayController::AddToScore(float seconds) {
  if (score != scoreSummed_) scoreCarry_ = 0.0f;  // NaN included: it never equals itself
  const float add = seconds - scoreCarry_;
  const float sum = score + add;
  scoreCarry_ = (sum - score) - add;
  score = sum;
  scoreSummed_ = sum;
}

void GameplayController::AnkhKey() {
  if (DataManagement::instance) AddToCount(DataManagement::instance->ankhKey, 1);
}

void GameplayController::GameoverSystem() {
  HoldBackGameOver(engine(), gameOverPanel);
  if (AdControllerNew::instance) AdControllerNew::instance->ShowVideo();
  if (const engine::RoutineId id = StartRoutine(StopWorld(engine(), 0.2f))) stopScenes_.push_back(id);
  Show(gameOverPanel, true);
  if (Swipes::instance) Swipes::instance->isGameover = true;
}

void GameplayController::CancelPendingStop() {
  for (engine::RoutineId id : stopScenes_) StopRoutine(id);
  stopScenes_.clear();
}

void GameplayController::ContinueButton() {
  ContinueWithKey(engine(), showContinueButton, gameOverPanel, [this] { CancelPendingStop(); });
}

void GameplayController::TryAgainButton() {
  PlayClick();
  LeaveRun(engine(), "Gameplay");
}

void GameplayController::OpenPausePanel() {
  if (AdControllerNew::instance) AdControllerNew::instance->ShowVideo();
  PauseRun(engine(), pausePanel);
}

void GameplayController::ResumeGame() { ResumeRun(engine(), pausePanel); }

void GameplayController::GoBack() {
  PlayClick();
  engine().SetTimeScale(1.0f);
  Show(pausePanel, false);
  LeaveRun(engine(), "Menu");
}

void GameplayController::OpenPlayersSelection() { Show(playersSelectionPanel, true); }

void GameplayController::ClosePlayersSelection() { Show(playersSelectionPanel, false); }

}  // namespace game
