// best_scores_board.h: the best-runs panel's rows, one line per kept run (place, score, gold,
// character, day), refreshed while the panel is shown.
// Depends on: engine (widgets), game (best scores), characters.h.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/widgets.h"

namespace content {

class BestScoresBoard : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Text>> rows;

  void OnFrame() override;
};

}  // namespace content
