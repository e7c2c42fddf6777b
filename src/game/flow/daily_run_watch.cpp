// daily_run_watch.cpp: the daily run told of each game over (daily_run_watch.h).
// Depends on: daily_run_watch.h, game/data/daily_run.h, gameplay_controller.h, game/runner/swipes.h.
#include "game/flow/daily_run_watch.h"

#include "game/data/daily_run.h"
#include "game/flow/gameplay_controller.h"
#include "game/runner/swipes.h"

namespace game {

void DailyRunWatch::OnFrame() {
  const Swipes* runner = Swipes::instance.get();
  const bool over = !runner || runner->isGameover;
  DailyRun* daily = DailyRun::instance.get();
  if (daily && daily->playing() && over && !wasOver_ && GameplayController::instance)
    daily->GameOver(GameplayController::instance->score);
  wasOver_ = over;
}

}  // namespace game
