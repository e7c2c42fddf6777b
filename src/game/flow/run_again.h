// run_again.h: the word a try-again leaves for the level it reloads: the menu's run tried again
// reloads "Menu", and the menu's start-up then goes straight into a new run, without the play
// button and without a frame of the menu view. The word is a small persistent object, so it
// outlives the load and belongs to its engine; nothing else leaves it, so a way back by the
// Menu or Back buttons opens the menu as ever.
// Depends on: engine (component, engine).
#pragma once

#include "engine/component.h"
#include "engine/engine.h"

namespace game {

class RunAgain : public engine::Component {
 public:
  // Leaves the word (once, however often asked before it is taken).
  static void Ask(engine::Engine& engine);
  // True when the word was left; it is gone afterwards.
  static bool Take(engine::Engine& engine);
};

}  // namespace game
