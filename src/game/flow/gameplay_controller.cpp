#include "game/flow/gameplay_controller.h"

#include "engine/engine.h"
#include "game/runner/swipes.h"

namespace game {

void GameplayController::OnCreate() { instance = this; }

void GameplayController::ScorePlayer() { score += DeltaTime(); }

void GameplayController::GameoverSystem() {
  stopScene_ = StartRoutine(StopScene(0.2f));
  if (gameOverPanel) gameOverPanel->SetActive(true);
  if (Swipes::instance) Swipes::instance->isGameover = true;
}

engine::Routine GameplayController::StopScene(float time) {
  co_await engine::WaitSeconds{time};
  engine().SetTimeScale(0.0f);
}

}  // namespace game
