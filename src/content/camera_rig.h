// camera_rig.h: the run's camera: a rig that follows "DEFAULT BOY" with a camera on it.
// Depends on: engine.
#pragma once

#include "engine/game_object.h"
#include "engine/render_settings.h"

namespace content {

struct CameraRig {
  engine::GameObject* rig = nullptr;  // built hidden: the follow looks its target up when made
  engine::Camera* camera = nullptr;
};

// Builds the rig under `parent` (or at the top when null) behind and above the runner's start.
CameraRig BuildCameraRig(engine::Engine& engine, engine::GameObject* parent);

}  // namespace content
