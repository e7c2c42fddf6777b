// challenge_recorder.h: follows the runs of a session and keeps the one going on (or the last
// ended) as a challenge: its course's seed, its score and each swipe on its running frame, the
// frames the ghost plays it by. It reads the swipes the runner read, after each frame.
// Depends on: app/challenge_code.h, engine, game (runner, swipe detector, gameplay controller).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "app/challenge_code.h"
#include "app/options.h"
#include "engine/engine.h"

namespace app {

class ChallengeRecorder {
 public:
  // After each frame. `dt` is the frame's game time.
  void Observe(engine::Engine& engine, float dt);
  // The run followed last, its score whole points; empty when there was none.
  const Challenge& run() const { return run_; }
  std::uint32_t runFrames() const { return frames_; }
  bool any() const { return seen_; }

 private:
  const void* runner_ = nullptr;
  std::uint32_t slot_ = 0, generation_ = 0;
  bool seen_ = false;
  std::uint32_t frames_ = 0;
  Challenge run_;
};

// Reads the --challenge code of `options` into its challenge, made by this build; the refusal's
// one line otherwise (the code is untrusted, like a file).
std::string ReadChallenge(Options& options);

// The ghost of `challenge`, kept across levels: it plays the challenge again from each run's
// start.
void AddGhost(engine::Engine& engine, const Challenge& challenge, std::uint32_t lastFrame);

// Hands `share` the code of the run `recorder` followed last whenever the game-over panel's
// SHARE is pressed (nothing without a run, or for a run too long to share), in every level.
void AddShare(engine::Engine& engine, const ChallengeRecorder& recorder,
              std::function<void(const std::string& code)> share);

}  // namespace app
