// gameplay_level.cpp: the "Gameplay" level.
// Depends on: gameplay_level.h, run_world.h, run_ui.h, singletons.h.
#include "content/gameplay_level.h"

#include "content/run_ui.h"
#include "content/run_world.h"
#include "content/singletons.h"

namespace content {

void BuildGameplayLevel(engine::Engine& engine) {
  // Each run lays its course from its course seed alone, not from what earlier runs drew.
  engine.random().Seed(engine.NextCourseSeed());
  AddSingletons(engine);

  engine::GameObject& environment = engine.CreateObject("Run Environment");
  engine::GameObject& mummy = engine.CreateObject("Run Mummy");
  engine::GameObject& controllerObject = engine.CreateObject("GameplayController");
  RunWorld world = BuildRunWorld(engine, controllerObject, environment, mummy, nullptr);

  engine::GameObject& canvas = engine.CreateObject("Run Canvas");
  const RunUi ui = BuildRunUi(canvas, *world.controller);
  world.controller->coinText = ui.coinText;
  world.controller->scoreText = ui.scoreText;
  world.controller->ankhText = ui.ankhText;
  world.controller->pausePanel = ui.pausePanel;
  world.controller->gameOverPanel = ui.gameOverPanel;
  world.controller->showContinueButton = ui.continueControl;
  AddRunSummary(world.controller->gameObject(), ui);
  AddMissionWatch(world.controller->gameObject(), ui);
}

}  // namespace content
