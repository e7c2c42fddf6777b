// camera_field_of_view.h: sits on a body that passes through tunnels. Entering a volume tagged
// "Tunnel" widens the main camera's view and tilts the rig one step; leaving one sets the view
// back to fieldView.
//
// Without a main camera the view changes are skipped, without a rig the tilt is; the log line
// is written either way.
// Depends on: engine (component, render_settings), camera_follow.h.
#pragma once

#include "engine/component.h"

namespace game {

class CameraFieldOfView : public engine::Component {
 public:
  // Restored on leaving a tunnel, in degrees. Start-up sets it to kOutsideView whatever the
  // level configured.
  float fieldView = 0.0f;

  static constexpr float kOutsideView = 6.0f;
  static constexpr float kTunnelView = 10.8f;

  void OnStart() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
