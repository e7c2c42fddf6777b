// gameplay_controller.h: the controller of one run: at start-up a sky, the run's character and
// fog; each frame the score, the labels and a save; game over, continue, try again, pause,
// resume and back. The runner reports its progress through ScorePlayer(), the contact handler
// ends the run through GameoverSystem(); both reach it through the class-wide `instance`,
// which is empty in a level without a run.
//
// A continue cancels the 0.2 s stop routine if it is still waiting, so a run never ends up
// stopped with no panel shown. The game-over and pause panels are modal: while one is up the
// other controls cannot be pressed (a pause on the game-over screen would restart the world).
// Depends on: engine, data store, runner controller, ads controller, click-sound player.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/render_settings.h"
#include "engine/routine.h"
#include "engine/template.h"
#include "engine/widgets.h"

namespace game {

class GameplayController : public engine::Component {
 public:
  static inline engine::Ref<GameplayController> instance;

  // Players System
  std::vector<engine::TemplatePtr> players;
  // Coins
  engine::Ref<engine::Text> coinText;
  // Score
  engine::Ref<engine::Text> scoreText;
  float score = 0.1f;
  // Ankh Keys
  engine::Ref<engine::Text> ankhText;
  // Pause System
  engine::Ref<engine::GameObject> pausePanel;
  // Gameover
  engine::Ref<engine::GameObject> gameOverPanel;
  engine::Ref<engine::GameObject> showContinueButton;
  // Skybox System
  std::vector<engine::MaterialPtr> mats;
  // Players Selection Panel
  engine::Ref<engine::GameObject> playersSelectionPanel;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

  void ChangeSkybox();
  void InitializePlayers();
  // The runner is ahead of where it started: this frame counts once more towards the score.
  void ScorePlayer();
  void AnkhKey();
  // The runner hit an obstacle: an interstitial advert, the game-over panel, and the world
  // stops 0.2 s later.
  void GameoverSystem();
  void ContinueButton();
  void TryAgainButton();
  void OpenPausePanel();
  void ResumeGame();
  void GoBack();
  void OpenPlayersSelection();
  void ClosePlayersSelection();

  // Stops the pending stop routines (a continue came before they ran out).
  void CancelPendingStop();

 private:
  void InitializeScores();
  // Adds a frame's time to `score` with compensated summation: a float summed plainly takes
  // 1/60 s in steps of its own spacing, which above 131,072 is 1/64, and after a day of running
  // the score came out 4.6% short. The carry holds what the last sums rounded away; a score
  // written from outside (a test, a future load) starts the carry afresh.
  void AddToScore(float seconds);
  float scoreCarry_ = 0.0f;
  float scoreSummed_ = 0.1f;  // the score as the last sum left it
  std::vector<engine::RoutineId> stopScenes_;
};

}  // namespace game
