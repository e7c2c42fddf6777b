// camera_follow.cpp: the follow and tilt steps of the camera rig.
// Depends on: camera_follow.h, engine/engine.h, game/common/vector_math.h.
#include "game/camera/camera_follow.h"

#include "engine/engine.h"
#include "engine/transform.h"
#include "game/common/vector_math.h"

namespace game {
namespace {

// The scaled time of the current frame. Tunnel entries arrive inside a physics step, where the
// engine's DeltaTime() is the fixed step; the tilt is meant per frame (a twelfth of the way at
// 60 frames per second).
float ScaledFrameTime(const engine::Engine& e) { return e.FrameDeltaTime(); }

}  // namespace

void CameraFollow::OnCreate() {
  instance = this;
  playertransform = engine().FindByName("DEFAULT BOY");
}

void CameraFollow::OnStart() {
  if (const engine::GameObject* followed = playertransform.get())
    cameraOffset = transform().position() - followed->transform().position();
}

void CameraFollow::OnFrame() { FollowPlayer(); }

void CameraFollow::FollowPlayer() {
  const engine::GameObject* followed = playertransform.get();
  if (!followed) return;
  const engine::Vec3 target = followed->transform().position() + cameraOffset;
  // Exactly the target at a fraction of 1, so the default speed keeps the offset to the bit.
  transform().SetPosition(Slerp(transform().position(), target, Clamp01(speed)));
}

void CameraFollow::CamRotate() {
  const float fraction = Clamp01(kTiltRate * ScaledFrameTime(engine()));
  // A stopped world does not tilt; the blend at 0 would still renormalise the rotation.
  if (fraction == 0.0f) return;
  const engine::Quat tunnelView = engine::AngleAxisDegrees(kTiltDegrees, engine::kRight);
  transform().SetRotation(Slerp(transform().rotation(), tunnelView, fraction));
}

}  // namespace game
