// run_handlers.h: the steps that the run controller and the menu's in-menu run share: the
// click sound, showing panels, the stop routine, continue with a key, pause, resume, leave.
// Depends on: engine, data store, runner controller, click-sound player.
#pragma once

#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/routine.h"

namespace game {

void PlayClick();
void Show(const engine::Ref<engine::GameObject>& object, bool shown);
// While a modal panel is up nothing outside it can be pressed.
void MakeModal(const engine::Ref<engine::GameObject>& panel);

// How long a game over shows the runner's fall before its panel and advert come up, in
// unscaled seconds: the world stops 0.2 s of game time in, and the crash must be seen.
inline constexpr double kGameOverBeatSeconds = 0.6;
// Starts that beat over the game-over panel (Engine::Beat); first of the game-over steps, so
// that the interstitial asked for next waits for it too.
void HoldBackGameOver(engine::Engine& engine, const engine::Ref<engine::GameObject>& gameOverPanel);

// Waits `time` seconds of game time, then stops the world. Started on the controller that
// ends the run, which owns it.
engine::Routine StopWorld(engine::Engine& engine, float time);

// Continue: with a key, spend it, cancel the pending stops, restart the world and the runner;
// with none, hide the continue control; a negative count changes nothing.
void ContinueWithKey(engine::Engine& engine, const engine::Ref<engine::GameObject>& showContinueButton,
                     const engine::Ref<engine::GameObject>& gameOverPanel, const std::function<void()>& cancelStops);
void PauseRun(engine::Engine& engine, const engine::Ref<engine::GameObject>& pausePanel);
void ResumeRun(engine::Engine& engine, const engine::Ref<engine::GameObject>& pausePanel);
// Every way out of a level sets the time scale back to 1 first.
void LeaveRun(engine::Engine& engine, const std::string& level);

}  // namespace game
