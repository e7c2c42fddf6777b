// missions_board.h: the missions panel's rows: each of the three missions, its progress and its
// reward, refreshed while the panel is shown.
// Depends on: engine (widgets), game (missions).
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/widgets.h"

namespace content {

class MissionsBoard : public engine::Component {
 public:
  std::vector<engine::Ref<engine::Text>> tasks;     // "Jump 10 walls"
  std::vector<engine::Ref<engine::Text>> progress;  // "4 / 10   +60 GOLD"
  engine::Ref<engine::Text> done;                   // "MISSIONS DONE: 7"

  void OnFrame() override;
};

}  // namespace content
