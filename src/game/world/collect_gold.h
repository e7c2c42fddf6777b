// collect_gold.h: a marker for objects that take part in gold collection. It carries nothing
// and does nothing; the collecting itself is the runner's contact handler's.
// Depends on: engine/component.h.
#pragma once

#include "engine/component.h"

namespace game {

class CollectGold : public engine::Component {
 public:
  ~CollectGold() override;
};

}  // namespace game
