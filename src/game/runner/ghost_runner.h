// ghost_runner.h: a challenge's ghost: the sender's run played again from its swipes alone, in a
// playback of its own beside the player's runner. It copies the runner's start (place, speeds,
// jump and steering) at its first frame and then moves as the runner's own rules would move it
// on open ground for each recorded swipe at its frame: lane changes, jumps, rolls. It has no
// body and no collider, reads no input and touches, collects and stops nothing; it only keeps
// the place and pose the picture draws it in (GhostState, left in the engine), GL-free.
//
// Its frames are the run's running frames: a frame of no time (paused, a game over's panel)
// moves neither runner, so the two keep one clock. The top speed is the run's, read from the
// runner, as it rises with the run's time, which both share. A ghost whose run has ended (its
// run's frames played) stands where the sender's run ended. Each new run (a new runner, a try
// again) starts it again from the beginning.
// Depends on: engine (component, math), game/runner/swipes.h.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/ghost_state.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace game {

struct GhostMove {
  enum class Way : std::uint8_t { Left, Right, Up, Down };
  std::uint32_t frame = 0;  // running frames since the run's first
  Way way = Way::Up;
};

// The ghost's place and pose, kept in the engine after each frame for the picture.
using GhostState = engine::GhostState;

class GhostRunner : public engine::Component {
 public:
  static inline engine::Ref<GhostRunner> instance;

  std::vector<GhostMove> moves;  // in the order of their frames
  std::uint32_t lastFrame = 0;   // the sender's run ends after this many running frames

  const GhostState& state() const { return state_; }

  void OnCreate() override { instance = this; }
  void OnAfterFrame() override;
  void OnWorldShifted(engine::Vec3 offset) override;
  void OnDestroy() override;

 private:
  void Advance();
  void Begin();
  void Step(float dt, bool left, bool right, bool up, bool down);
  GhostState state_;
  bool begun_ = false;
  const void* runner_ = nullptr;  // the runner whose run it plays beside
  std::uint32_t runnerSlot_ = 0, runnerGeneration_ = 0;
  std::size_t next_ = 0;
  int lane_ = 1;
  engine::Vec3 move_{0.0f};
  float forwardSpeed_ = 0.0f, accelaration_ = 0.0f, gravity_ = 0.0f, jumpForce_ = 0.0f;
  float laneDistance_ = 0.0f, turnSpeed_ = 0.0f, groundY_ = 0.0f;
  double rollEnds_ = -1.0, clock_ = 0.0;
};

}  // namespace game
