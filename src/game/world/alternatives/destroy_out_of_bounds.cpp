// destroy_out_of_bounds.cpp: the bounds test.
// Depends on: destroy_out_of_bounds.h, engine/game_object.h.
#include "game/world/alternatives/destroy_out_of_bounds.h"

#include "engine/game_object.h"

namespace game {

void DestroyOutOfBounds::OnFrame() {
  const float z = transform().position().z;
  if (z > topBound) {
    gameObject().SetActive(false);
  } else if (z < lowerBound) {
    Log("Game Over!");
    gameObject().Destroy();  // taken away at the end of the frame
  }
}

}  // namespace game
