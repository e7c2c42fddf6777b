// run_again.cpp: leaving and taking the try-again word (run_again.h).
// Depends on: run_again.h, engine/game_object.h.
#include "game/flow/run_again.h"

#include "engine/game_object.h"

namespace game {

void RunAgain::Ask(engine::Engine& engine) {
  if (engine.FindComponent<RunAgain>()) return;
  engine::GameObject& word = engine.CreateObject("Run Again");
  word.AddComponent<RunAgain>();
  word.MarkPersistent();
}

bool RunAgain::Take(engine::Engine& engine) {
  RunAgain* word = engine.FindComponent<RunAgain>();
  if (!word) return false;
  word->gameObject().Destroy();
  return true;
}

}  // namespace game
