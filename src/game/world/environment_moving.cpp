// environment_moving.cpp: the scroll step.
// Depends on: environment_moving.h, engine (transform, math).
#include "game/world/environment_moving.h"

#include "engine/math.h"
#include "engine/transform.h"

namespace game {

void EnvironmentMoving::OnFrame() { transform().Translate(engine::Vec3(0.0f, 0.0f, -speed * DeltaTime())); }

}  // namespace game
