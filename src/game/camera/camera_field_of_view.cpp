// camera_field_of_view.cpp: the tunnel entry and exit.
// Depends on: camera_field_of_view.h, camera_follow.h, engine (engine, game_object,
// render_settings).
#include "game/camera/camera_field_of_view.h"

#include <string_view>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render_settings.h"
#include "game/camera/camera_follow.h"

namespace game {
namespace {

constexpr std::string_view kTunnelTag = "Tunnel";

bool IsTunnel(const engine::Collider& other) { return other.gameObject().tag == kTunnelTag; }

}  // namespace

// Only the stored value changes here; the main camera keeps its own view until the first tunnel
// entry.
void CameraFieldOfView::OnStart() { fieldView = kOutsideView; }

void CameraFieldOfView::OnTriggerEnter(engine::Collider& other) {
  if (!IsTunnel(other)) return;
  Log("There is a collider!");
  // Exit never undoes this tilt, so entries add up: from level at 60 frames per second, the first
  // turns 0.85 of the 10.2 degrees, the second about 0.78 of the remaining 9.35.
  if (CameraFollow* rig = CameraFollow::instance.get()) rig->CamRotate();
  if (engine::Camera* camera = engine().MainCamera()) camera->fieldOfView = kTunnelView;
}

void CameraFieldOfView::OnTriggerExit(engine::Collider& other) {
  if (!IsTunnel(other)) return;
  // Read at each exit, so a fieldView changed after start-up applies from the next one.
  if (engine::Camera* camera = engine().MainCamera()) camera->fieldOfView = fieldView;
}

}  // namespace game
