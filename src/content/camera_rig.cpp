// camera_rig.cpp: the follow rig and its camera.
//
// The views are narrow (6 degrees, 10.8 in tunnels), so the rig sits far behind, like a long
// lens. The follow keeps whatever offset it finds at its start-up, so the rig is built where it
// is to stay relative to the runner's start; it is turned to where the tunnels' tilt leads, and
// the camera on it looks back up to nearly level.
// Depends on: camera_rig.h, tuning.h, engine, game (camera).
#include "content/camera_rig.h"

#include "content/tuning.h"
#include "engine/engine.h"
#include "game/camera/camera_follow.h"

namespace content {

namespace t = tuning;

CameraRig BuildCameraRig(engine::Engine& engine, engine::GameObject* parent) {
  CameraRig out;
  engine::GameObject& rig = parent ? parent->AddChild("Camera Rig") : engine.CreateObject("Camera Rig");
  rig.transform().SetPosition(engine::Vec3(0.0f, t::kRunnerStartHeight + t::kCameraUp, -t::kCameraBack));
  rig.transform().SetRotation(engine::EulerDegrees({t::kCameraPitch, 0.0f, 0.0f}));
  rig.AddComponent<game::CameraFollow>();

  engine::GameObject& lens = rig.AddChild("Main Camera");
  lens.transform().SetLocalRotation(engine::EulerDegrees({-t::kCameraLookUp, 0.0f, 0.0f}));
  auto& camera = lens.AddComponent<engine::Camera>();
  camera.fieldOfView = t::kCameraFieldOfView;  // the outside view from the first frame on
  camera.farPlane = t::kCameraFarPlane;

  rig.SetActive(false);
  out.rig = &rig;
  out.camera = &camera;
  return out;
}

}  // namespace content
