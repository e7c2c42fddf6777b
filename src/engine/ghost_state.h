// ghost_state.h: where a challenge's ghost is and what it is doing, as the game's ghost leaves it
// after each frame for the picture to draw (the renderer reads it here, never the game's code).
// Depends on: engine/math.h.
#pragma once

#include <cstdint>

#include "engine/math.h"

namespace engine {

struct GhostState {
  Vec3 position{0.0f};
  bool rolling = false, jumping = false, running = false;
  bool begun = false;       // its run has started: there is a ghost to draw
  std::uint32_t frame = 0;  // running frames played
  // For its pose: seconds of its run, its speed, and when its last jump, roll and lane change
  // began (negative: none yet), with the change's way (+1 to the right).
  float clock = 0.0f, speed = 0.0f;
  float jumpAt = -1.0f, rollAt = -1.0f, laneAt = -1.0f, laneWay = 0.0f;
};

}  // namespace engine
