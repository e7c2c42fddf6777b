// move_hints.h: the first runs' hints. Until the player has made a move once (the engine's
// MovesMade, kept in the settings file by the host), a run shows a short animated hint for it
// for the first obstacle in view that stands in the runner's own lane, and notes each move as it
// is made: one hint at a time, never while the run is over or paused, each up for a few seconds
// and then due again at the next such obstacle. The obstacle in the runner's way comes first:
// its hint takes the place of one shown for something else, and a hint left unheeded keeps
// only itself resting. A move no obstacle of the run has asked for by a while into the run is
// taught then, in the moves' order. Presentation only: nothing the run does waits on a hint,
// and no press reaches one.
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

// Whether `obstacle` stands in the way of a runner standing in the lane centred at `laneX`: its
// volume (a shuttling pillar's whole way) reaches across that lane and below the standing
// body's top. A gateway's face, high over the way, stands in no lane.
bool BlocksLane(const engine::GameObject& obstacle, float laneX);

class MoveHints : public engine::Component {
 public:
  // Hints, by move
  std::array<engine::Ref<engine::GameObject>, kMoveCount> hints;
  // Timing
  float lookAhead = 18.0f;   // how far ahead an obstacle is in clear view (the run's fog)
  float showSeconds = 6.0f;  // a hint's time on the screen, unless its move is made first
  float restSeconds = 6.0f;  // before a hint not followed comes again
  std::array<float, kMoveCount> fallbackSeconds{10.0f, 16.0f, 26.0f};  // into the run: taught anyway

  void OnFrame() override;

  // The hint on the screen now, if any.
  const engine::GameObject* Shown() const;

 private:
  void Show(int move);
  // The move the first obstacle in view in the runner's lane asks for, or -1.
  int AskedInLane(const engine::GameObject& runner, int lane) const;

  int shown_ = -1;
  float shownFor_ = 0.0f, restFor_ = 0.0f, running_ = 0.0f, scanIn_ = 0.0f;
  int unheeded_ = -1;  // the move whose hint went unheeded, resting for restFor_
  int asked_ = -1;     // what the first obstacle in the runner's lane needs
};

class HintsToggle : public engine::Component {
 public:
  engine::Ref<engine::Text> label;

  void OnEnable() override { Refresh(); }
  void Toggle();
  void Refresh();
};

}  // namespace content
