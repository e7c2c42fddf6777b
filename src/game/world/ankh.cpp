// ankh.cpp: the ankh pickup's spin.
// Depends on: ankh.h, engine/transform.h.
#include "game/world/ankh.h"

#include "engine/transform.h"

namespace game {

// Scaled frame time: the spin stops with the game at pause and game over.
void Ankh::OnFrame() { transform().Rotate(spin * speed * DeltaTime()); }

}  // namespace game
