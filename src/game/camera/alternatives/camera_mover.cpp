// camera_mover.cpp: the own-axis forward push.
// Depends on: camera_mover.h, engine/transform.h.
#include "game/camera/alternatives/camera_mover.h"

#include "engine/transform.h"

namespace game {

void CAMERA::OnFrame() { transform().Translate(engine::Vec3(0.0f, 0.0f, kSpeed * DeltaTime())); }

}  // namespace game
