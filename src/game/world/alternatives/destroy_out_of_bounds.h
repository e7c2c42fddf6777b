// destroy_out_of_bounds.h: takes its object away once it has left the band of z values the
// run plays in: hidden beyond the far end (it stays in the level), destroyed behind the near
// end, with the log line "Game Over!" (a log line only; the run's real end is the contact
// handler's).
//
// No level builds one: the track's pieces are recycled by the environment streaming instead. It
// is kept, with its tests, for a level whose objects should leave for good.
// Depends on: engine (component, game object).
#pragma once

#include "engine/component.h"

namespace game {

class DestroyOutOfBounds : public engine::Component {
 public:
  void OnFrame() override;

 private:
  float topBound = 30.0f;     // hidden when z is above
  float lowerBound = -10.0f;  // destroyed when z is below
};

}  // namespace game
