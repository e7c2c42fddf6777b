// ghost_figure.cpp: the ghost's pose from its state.
// Depends on: ghost_figure.h.
#include "render/view/ghost_figure.h"

#include <cmath>

namespace render {

std::optional<GhostFigure> GhostFigureOf(const engine::GhostState& state) {
  if (!state.begun) return std::nullopt;
  Motion m;
  m.clock = state.clock;
  // The stride follows the distance run, as the runner's does.
  m.runPhase = std::fmod(state.position.z * (6.2831853f / 1.7f), 6.2831853f * 64.0f);
  m.running = state.running;
  m.speed = state.running ? state.speed : 0.0f;
  if (state.laneAt >= 0.0f) m.laneLean = state.laneWay * 0.5f * std::exp(-(state.clock - state.laneAt) / 0.22f);
  if (state.jumpAt >= 0.0f && state.clock - state.jumpAt <= kJumpSeconds) m.sinceJump = state.clock - state.jumpAt;
  if (state.rollAt >= 0.0f && state.clock - state.rollAt <= kRollSeconds) m.sinceRoll = state.clock - state.rollAt;
  GhostFigure figure;
  figure.pose = RunnerPose(m);
  figure.root = glm::translate(engine::Mat4(1.0f), state.position);
  return figure;
}

}  // namespace render
