// run_world.h: everything a run needs besides its interface: the run controller with the nine
// characters and the skies, the track, gold, pillars, the mummy and the camera rig. "Gameplay"
// builds it at the top of the level; the menu builds it under its run objects.
// Depends on: camera_rig.h, engine, game (flow).
#pragma once

#include "content/camera_rig.h"
#include "engine/engine.h"
#include "game/flow/gameplay_controller.h"

namespace content {

struct RunWorld {
  game::GameplayController* controller = nullptr;
  engine::GameObject* goldSpawner = nullptr;  // hidden until the runner exists
  CameraRig rig;                              // hidden until the runner exists
};

// The controller and the component that shows the late objects go on `controllerObject`, in
// that order; track, gold and pillars under `environment`; the mummy manager under `mummy`;
// the camera rig under `rigParent` (or at the top when null).
RunWorld BuildRunWorld(engine::Engine& engine, engine::GameObject& controllerObject, engine::GameObject& environment,
                       engine::GameObject& mummy, engine::GameObject* rigParent);

}  // namespace content
