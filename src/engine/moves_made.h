// moves_made.h: which of the runner's moves the player has made at least once (a lane change, a
// jump, a roll). Plain state, as the audio settings are: the host loads it from the settings
// file and keeps it there when it changes; the first runs' hints teach the moves not yet made
// and note each one as it is made.
// Depends on: nothing.
#pragma once

namespace engine {

struct MovesMade {
  bool sideways = false;
  bool up = false;
  bool down = false;
  bool all() const { return sideways && up && down; }
  bool operator==(const MovesMade&) const = default;
};

}  // namespace engine
