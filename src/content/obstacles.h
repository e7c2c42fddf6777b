// obstacles.h: the pillars: two templates that each shuttle over the middle lane and one side
// lane, leaving the other side lane free at their row, and the rows they are placed on.
// Depends on: engine, game (world).
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/template.h"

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

// The obstacles manager and its row positions under `parent`.
void BuildObstacles(engine::GameObject& parent);

}  // namespace content
