// move_obstalces.cpp: the forward drift.
// Depends on: move_obstalces.h, engine/transform.h.
#include "game/world/alternatives/move_obstalces.h"

#include "engine/transform.h"

namespace game {

void MoveObstalces::OnFrame() { transform().Translate(engine::Vec3(0.0f, 0.0f, kSpeed * DeltaTime())); }

}  // namespace game
