// collect_gold.h: a marker for objects that take part in gold collection. It carries nothing
// and does nothing; the collecting itself is the runner's contact handler's.
//
// No level builds one, and nothing looks for it; it is kept as the marker a level may put on its
// gold's root (the gold placement's tests build one so).
// Depends on: engine/component.h.
#pragma once

#include "engine/component.h"

namespace game {

class CollectGold : public engine::Component {
 public:
  ~CollectGold() override;
};

}  // namespace game
