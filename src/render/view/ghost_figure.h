// ghost_figure.h: how a challenge's ghost is drawn: the runner's figure, posed from the ghost's
// own state (its place, speed, jumps, rolls and lane changes), at the see-through share it is
// thinned to. Read from the ghost state the engine keeps; no GL here.
// Depends on: engine (the ghost's state), poses.h.
#pragma once

#include <optional>

#include "engine/ghost_state.h"
#include "engine/math.h"
#include "render/view/poses.h"

namespace render {

// The share of the ghost's pixels drawn: enough to follow it, little enough to see through.
inline constexpr float kGhostKeep = 0.4f;

struct GhostFigure {
  Pose pose;
  engine::Mat4 root{1.0f};
};

// The ghost's figure at its state, or none before its run has begun.
std::optional<GhostFigure> GhostFigureOf(const engine::GhostState& state);

}  // namespace render
