/*
 * Carries out the shared steps of a run's end, pause and restart, mostly by setting the engine's
 * time scale: 0 stops the world, 1 runs it. The functions keep no state of their own; key count,
 * runner flags and panels belong to the objects they reach. Missing panels, click player or runner
 * are skipped.
 */
#include "game/flow/run_handlers.h"

#include "engine/widgets.h"
#include "game/common/audio_manager.h"
#include "game/data/data_management.h"
#include "game/runner/swipes.h"

namespace game {

void PlayClick() {
  if (AudioManager::instance) AudioManager::instance->ClickManager();
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void MakeModal(const engine::Ref<engine::GameObject>& panel) {
  // The check keeps a repeated call from adding a second modal component.
  if (panel && !panel->GetComponent<engine::ModalPanel>()) panel->AddComponent<engine::ModalPanel>();
}

void HoldBackGameOver(engine::Engine& engine, const engine::Ref<engine::GameObject>& gameOverPanel) {
  if (gameOverPanel) engine.Beat(*gameOverPanel, kGameOverBeatSeconds);
}

engine::Routine StopWorld(engine::Engine& engine, float time) {
  // Game time stands still at scale 0, so a pause also holds this wait. The engine reference must
  // outlive it.
  co_await engine::WaitSeconds{time};
  engine.SetTimeScale(0.0f);
}

void ContinueWithKey(engine::Engine& engine, const engine::Ref<engine::GameObject>& showContinueButton,
                     const engine::Ref<engine::GameObject>& gameOverPanel, const std::function<void()>& cancelStops) {
  PlayClick();
  DataManagement* store = DataManagement::instance.get();
  if (!store) return;
  if (store->ankhKey > 0) {
    store->ankhKey -= 1;
    cancelStops();  // a stop still waiting would end the run again with no panel shown
    engine.SetTimeScale(1.0f);
    // Brings back a control that an earlier press without keys hid, ready for the next game over.
    Show(showContinueButton, true);
    Show(gameOverPanel, false);
    if (Swipes* runner = Swipes::instance.get()) {
      // Undoes the flag the menu's game over sets.
      runner->isGameover = false;
      runner->isRunAnim = true;
      runner->maxSpeed = 3.5f;
    }
  } else if (store->ankhKey == 0) {
    Show(showContinueButton, false);
  }
}

void PauseRun(engine::Engine& engine, const engine::Ref<engine::GameObject>& pausePanel) {
  PlayClick();
  engine.SetTimeScale(0.0f);
  Show(pausePanel, true);
}

void ResumeRun(engine::Engine& engine, const engine::Ref<engine::GameObject>& pausePanel) {
  PlayClick();
  engine.SetTimeScale(1.0f);
  Show(pausePanel, false);
}

void LeaveRun(engine::Engine& engine, const std::string& level) {
  engine.SetTimeScale(1.0f);
  engine.LoadLevel(level);
}

}  // namespace game
