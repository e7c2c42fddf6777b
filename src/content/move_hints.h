// move_hints.h: the first runs' hints. Until the player has made a move once (the engine's
// MovesMade, kept in the settings file by the host), a run shows a short animated hint for it
// when the first obstacle that needs it comes into view, and notes each move as it is made:
// one hint at a time, never while the run is over or paused, each up for a few seconds and then
// due again at the next such obstacle. A move no obstacle of the run has asked for by a while
// into the run is taught then, in the moves' order. Presentation only: nothing the run does
// waits on a hint, and no press reaches one.
//
// And the settings panel's switch that brings the hints back ("Hints: On" while a move is still
// to be taught).
// Depends on: engine (widgets, moves made), game (runner, swipe signals, click).
#pragma once

#include <array>
#include <string>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/widgets.h"

namespace content {

enum class Move { Sideways, Up, Down };
inline constexpr int kMoveCount = 3;

// The move an obstacle asks for, by its own name or a child's (its model's): a "Barrier" is
// jumped, a "Beam" or an "Arch" rolled under, anything else (the shuttling pillars) dodged by
// a lane change.
Move MoveFor(const engine::GameObject& obstacle);

class MoveHints : public engine::Component {
 public:
  // Hints, by move
  std::array<engine::Ref<engine::GameObject>, kMoveCount> hints;
  // Timing
  float lookAhead = 18.0f;     // how far ahead an obstacle is in clear view (the run's fog)
  float showSeconds = 6.0f;    // a hint's time on the screen, unless its move is made first
  float restSeconds = 6.0f;    // before a hint not followed comes again
  std::array<float, kMoveCount> fallbackSeconds{10.0f, 16.0f, 26.0f};  // into the run: taught anyway

  void OnFrame() override;

  // The hint on the screen now, if any.
  const engine::GameObject* Shown() const;

 private:
  void Show(int move);

  int shown_ = -1;
  float shownFor_ = 0.0f, restFor_ = 0.0f, running_ = 0.0f, scanIn_ = 0.0f;
  std::array<bool, kMoveCount> asked_{};  // an obstacle in view needs it
};

class HintsToggle : public engine::Component {
 public:
  engine::Ref<engine::Text> label;

  void OnEnable() override { Refresh(); }
  void Toggle();
  void Refresh();
};

}  // namespace content
