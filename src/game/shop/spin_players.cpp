// spin_players.cpp: the turn.
// Depends on: spin_players.h, engine/transform.h.
#include "game/shop/spin_players.h"

#include "engine/transform.h"

namespace game {

void SpinPlayers::OnPhysicsStep() { transform().RotateAbout(pos, speed); }

}  // namespace game
