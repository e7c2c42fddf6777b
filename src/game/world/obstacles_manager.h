// obstacles_manager.h: places the level's pillars at start-up, one copy at each configured
// position, the templates drawn in a random order (the list is shuffled after every copy).
// Depends on: engine (component, game object, handle, template), game/common/shuffle.h.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/template.h"

namespace game {

class ObstaclesManager : public engine::Component {
 public:
  // Pillar models lie along their own +z; this turn about x stands them up, 0.02 degrees short
  // of a quarter turn.
  static constexpr float kPillarTiltDegrees = -89.98f;

  std::vector<engine::TemplatePtr> pillars;                       // shuffled in place as the pillars are placed
  std::vector<engine::Ref<engine::GameObject>> pillarsPositions;  // never shuffled

  void OnStart() override { PillarsFunctions(); }

  // One copy per template slot, at pillarsPositions[i], with no parent. Each later position
  // gets whatever the previous shuffle put at its index, so a template may repeat.
  void PillarsFunctions();
  void ShufflePillars(std::vector<engine::TemplatePtr>& pillarsShuffle);
};

}  // namespace game
