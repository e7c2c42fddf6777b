// lane_changer.cpp: the keyboard lane keeper.
// Depends on: lane_changer.h, engine/engine.h.
#include "game/runner/alternatives/lane_changer.h"

#include <cstdint>

#include "engine/engine.h"

namespace game {

void LaneChanger::OnStart() { m_CurrentLane = 1; }

void LaneChanger::OnFrame() {
  const engine::Input& input = engine().input();
  if (input.GetKeyDown(engine::Key::Left)) ChangeLane(-1);
  else if (input.GetKeyDown(engine::Key::Right)) ChangeLane(+1);
}

void LaneChanger::ChangeLane(int direction) {
  // Widened: a step near int's limits must be refused, not wrap round into a lane.
  const std::int64_t target = std::int64_t{m_CurrentLane} + direction;
  if (target < 0 || target > 2) return;
  m_CurrentLane = static_cast<std::int32_t>(target);
  m_TargetPosition = engine::Vec3(static_cast<float>(target - 1), 0.0f, 0.0f);
}

}  // namespace game
