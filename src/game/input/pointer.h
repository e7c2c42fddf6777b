// pointer.h: what the two swipe recognisers read alike: where the pointer is now, and which way
// a drag went.
// Depends on: engine (input, math).
#pragma once

#include <optional>

#include "engine/input.h"
#include "engine/math.h"

namespace game {

enum class SwipeDirection { None, Left, Right, Up, Down };

// The first touch's position if there is a touch, else the mouse's while button 0 is held.
std::optional<engine::Vec2> CurrentPointer(const engine::Input& input);

// A drag longer than `threshold` pixels (strictly) is a swipe: horizontal when |x| > |y|
// (strictly, so an exact diagonal counts as vertical), left or down for negative values.
SwipeDirection ClassifySwipe(engine::Vec2 delta, float threshold);

}  // namespace game
