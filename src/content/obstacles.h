// obstacles.h: the run's obstacles: two pillar templates that each shuttle over the middle lane
// and one side lane, leaving the other side lane free at their row; low barriers and overhead
// beams over one lane; temple gateways across the way; and the course that lays them out.
// Depends on: engine, game (world).
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/template.h"
#include "game/world/gold_object_pooler.h"

namespace content {

// Puts a pillar's two end points into the world beside where it was placed. The points must
// not be the pillar's children, or they would travel with it; and a template cannot place them
// itself, as it learns where it stands only after it is built.
class PillarEnds : public engine::Component {
 public:
  engine::Vec3 offsetA{0.0f};  // world offsets from the pillar's place
  engine::Vec3 offsetB{0.0f};

  void OnCreate() override;
};

std::vector<engine::TemplatePtr> PillarTemplates();

// The obstacles manager, its pillars' place, and the course with its barriers, beams and
// gateways under `parent`; the course shapes the groups of `gold` to its rows.
void BuildObstacles(engine::GameObject& parent, engine::Ref<game::GoldObjectPooler> gold);

}  // namespace content
