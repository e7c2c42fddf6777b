/*
 * Stateless steps: the caller subtracts its own press point from the pointer's position, then has
 * the difference classified.
 */
#include "game/input/pointer.h"

#include <cmath>

namespace game {

std::optional<engine::Vec2> CurrentPointer(const engine::Input& input) {
  if (input.touchCount() > 0) return input.touches()[0].position;
  if (input.GetMouseButton(0)) return input.mousePosition();
  return std::nullopt;
}

SwipeDirection ClassifySwipe(engine::Vec2 delta, float threshold) {
  // Negated so a NaN length gives None; with <= it would slip through as a swipe.
  if (!(glm::length(delta) > threshold)) return SwipeDirection::None;
  if (std::fabs(delta.x) > std::fabs(delta.y)) return delta.x < 0.0f ? SwipeDirection::Left : SwipeDirection::Right;
  return delta.y < 0.0f ? SwipeDirection::Down : SwipeDirection::Up;
}

}  // namespace game
