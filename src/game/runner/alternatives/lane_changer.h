// lane_changer.h: keeps a lane number (0..2) and the lane's target point, stepped by the arrow
// keys or by ChangeLane. It moves nothing; it is a lane keeper for whatever wants to read it.
//
// No level builds one: the runner controller (swipes.h) keeps the runner's lane. It is kept, with
// its tests, as a lane keeper a level's own mover could read.
// Depends on: engine (component, math).
#pragma once

#include <cstdint>

#include "engine/component.h"
#include "engine/math.h"

namespace game {

class LaneChanger : public engine::Component {
 public:
  std::int32_t m_CurrentLane = 1;
  engine::Vec3 m_TargetPosition{0.0f};

  void OnStart() override;
  void OnFrame() override;
  // Any step may be asked; one that would leave lanes 0..2 is ignored.
  void ChangeLane(int direction);
};

}  // namespace game
