// gameplay_controller.h: the controller of one run (score, labels, game over, continue,
// pause). The runner reports its progress through ScorePlayer(), the contact handler ends the
// run through GameoverSystem(); both reach it through the class-wide `instance`, which is
// empty in a level without a run.
// Depends on: engine (component, handle, widgets, render settings), runner (Swipes).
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
  // The runner is ahead of where it started: this frame counts once more towards the score.
  void ScorePlayer();
  // The runner hit an obstacle: the game-over panel, and the world stops 0.2 s later.
  void GameoverSystem();

 private:
  engine::Routine StopScene(float time);
  engine::RoutineId stopScene_;
};

}  // namespace game
