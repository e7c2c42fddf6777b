// camera_follow.h: the camera rig: holds the camera at the offset it had from "DEFAULT BOY" at
// start-up, and tilts it one step towards the tunnel view when the tunnel body asks.
//
// The follow step runs in the ordinary frame step, not after the others: a runner moved later
// in the same frame is seen the frame after. A level without an active "DEFAULT BOY" when the
// rig is created gets a camera that takes no offset and never moves.
// Depends on: engine (component, game_object, handle, math), game/common/vector_math.h.
#pragma once

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace game {

class CameraFollow : public engine::Component {
 public:
  static inline engine::Ref<CameraFollow> instance;

  // The level keeps it within 0.5 to 3; anything from 1 up snaps the camera onto its target.
  float speed = 1.62f;
  engine::Ref<engine::GameObject> playertransform;  // looked up once, on creation
  engine::Vec3 cameraOffset{0.0f};                  // camera minus followed position

  // The tunnel view: pitched down about the world's x axis, no yaw, no roll.
  static constexpr float kTiltDegrees = 10.2f;
  // Fraction of the remaining turn per second of frame time, in a single step.
  static constexpr float kTiltRate = 5.0f;

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;

  void FollowPlayer();
  // One step only; nothing repeats it and nothing turns the camera back.
  void CamRotate();
};

}  // namespace game
