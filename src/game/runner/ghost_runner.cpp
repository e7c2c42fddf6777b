// ghost_runner.cpp: the ghost's playback, step by step as the runner moves.
// Depends on: ghost_runner.h, swipes.h, engine.
#include "game/runner/ghost_runner.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/runner/swipes.h"
#include "physics/character_body.h"

namespace game {

void GhostRunner::Begin() {
  const Swipes* runner = Swipes::instance.get();
  if (!runner) return;
  // Where and how the run started: from a standstill, where the runner stood at its start-up.
  state_.position = runner->lastPos;
  // The body stands its skin's width above the causeway's top, at 0.
  groundY_ = runner->controller ? runner->controller->skinWidth : 0.0f;
  lane_ = 1;
  forwardSpeed_ = 0.0f;
  accelaration_ = runner->accelaration;
  gravity_ = runner->gravity;
  jumpForce_ = runner->jumpForce;
  laneDistance_ = runner->laneDistance;
  turnSpeed_ = runner->turnSpeed;
  begun_ = true;
  state_.begun = true;
}

void GhostRunner::OnAfterFrame() {
  Advance();
  engine().ghost() = state_;
}

void GhostRunner::OnWorldShifted(engine::Vec3 offset) {
  state_.position += offset;
  engine().ghost() = state_;
}

void GhostRunner::OnDestroy() { engine().ghost() = GhostState{}; }

void GhostRunner::Advance() {
  const float dt = DeltaTime();
  if (dt <= 0.0f) return;  // the game stands still, and so does the run's clock
  const Swipes* now = Swipes::instance.get();
  if (now && (now != runner_ || now->HandleSlot() != runnerSlot_ || now->HandleGeneration() != runnerGeneration_)) {
    runner_ = now;
    runnerSlot_ = now->HandleSlot();
    runnerGeneration_ = now->HandleGeneration();
    begun_ = false;
    state_ = GhostState{};
    next_ = 0;
    move_ = engine::Vec3(0.0f);
    clock_ = 0.0;
    rollEnds_ = -1.0;
  }
  if (!begun_) {
    // The run starts with the runner's first running frame, as the recording's frames count;
    // in it the runner has only steered, from the middle lane, so it stands where it started.
    const Swipes* runner = Swipes::instance.get();
    if (!runner || runner->isGameover) return;
    Begin();
    if (!begun_) return;
  }
  state_.running = state_.frame < lastFrame;
  if (!state_.running) return;
  bool ways[4] = {false, false, false, false};
  while (next_ < moves.size() && moves[next_].frame == state_.frame) ways[static_cast<int>(moves[next_++].way)] = true;
  while (next_ < moves.size() && moves[next_].frame < state_.frame) ++next_;  // frames out of order: passed
  Step(dt, ways[0], ways[1], ways[2], ways[3]);
  ++state_.frame;
}

void GhostRunner::Step(float dt, bool left, bool right, bool up, bool down) {
  clock_ += dt;
  // Last frame's velocity first, as the runner's body moves; the ground holds it up.
  engine::Vec3 p = state_.position + move_ * dt;
  p.y = std::max(p.y, groundY_);
  const int laneBefore = lane_;
  if (right) lane_ = std::min(lane_ + 1, 2);
  if (left && lane_ != 0) --lane_;
  state_.clock = static_cast<float>(clock_);
  if (lane_ != laneBefore) {
    state_.laneAt = state_.clock;
    state_.laneWay = lane_ > laneBefore ? 1.0f : -1.0f;
  }
  if (up) state_.jumpAt = state_.clock;
  if (down) {
    rollEnds_ = clock_ + 0.5;
    state_.rollAt = state_.clock;
  }
  state_.rolling = clock_ < rollEnds_;
  move_.y += gravity_ * dt;
  if (up) move_.y = jumpForce_ + 0.5f * gravity_ * (dt - Swipes::kJumpArcFrame);
  state_.jumping = p.y > groundY_ + 1e-3f || up;
  // Steering toward the lane as the runner steers: whole lane changes in one frame at 60.
  const float targetX = lane_ == 2 ? laneDistance_ : (lane_ == 0 ? -laneDistance_ : 0.0f);
  const float gap = targetX - p.x;
  if (gap * gap >= 1e-10f) {
    const float step = gap * turnSpeed_ * dt;
    p.x += step * step < std::abs(gap) ? step : gap;
  }
  const float top = Swipes::instance ? Swipes::instance->maxSpeed : forwardSpeed_;
  for (int twice = 0; twice < 2; ++twice) forwardSpeed_ = std::min(forwardSpeed_ + accelaration_ * dt, top);
  move_.z = forwardSpeed_;
  state_.speed = forwardSpeed_;
  state_.position = p;
}

}  // namespace game
