// cam.cpp: the world-axis forward push.
// Depends on: cam.h, engine/transform.h.
#include "game/camera/alternatives/cam.h"

#include "engine/transform.h"

namespace game {

// Scaled frame time: the push stops with the game at pause and game over.
void Cam::OnFrame() { transform().SetPosition(transform().position() + engine::Vec3(0.0f, 0.0f, DeltaTime())); }

}  // namespace game
