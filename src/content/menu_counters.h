// menu_counters.h: the menu's key counter and best score, following the store and the kept best
// scores every frame, rewritten only when they differ (the gold label is the menu controller's).
// Depends on: engine (widgets), game (data store, best scores).
#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/widgets.h"

namespace content {

class MenuCounters : public engine::Component {
 public:
  engine::Ref<engine::Text> keysText;
  engine::Ref<engine::Text> bestText;
  engine::Ref<engine::Text> dailyText;  // today's daily best and the streak of days

  void OnFrame() override;
};

}  // namespace content
