// daily_run_watch.h: tells the daily run (game/data/daily_run.h) of each game over, with the
// run's score, on the frame the runner's game-over flag rises (a continue lowers it, so the
// next game over is told again). It sits on the daily run's own persistent object, just after
// it, and so watches in both levels; a run without a runner counts as over.
// Depends on: engine (component), game/data/daily_run.h, game/flow/gameplay_controller.h,
// game/runner/swipes.h.
#pragma once

#include "engine/component.h"

namespace game {

class DailyRunWatch : public engine::Component {
 public:
  void OnFrame() override;

 private:
  bool wasOver_ = true;
};

}  // namespace game
