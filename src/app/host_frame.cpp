// host_frame.cpp: the host's half of a frame (host_frame.h).
// Depends on: host_frame.h.
#include "app/host_frame.h"

namespace app {

void HostFrame(Session& session, FrameTime time, const HostParts& parts) {
  engine::Engine& engine = session.engine();
  if (parts.input) parts.input();
  if (time.fixed) {
    for (std::uint64_t i = 0; i < time.steps; ++i) session.Step();
  } else {
    session.Frame(time.seconds);
  }
  if (parts.settings) parts.settings->Follow(engine);
  if (parts.devices) parts.devices(engine);
  if (parts.sound) parts.sound(engine);
  if (parts.picture) parts.picture(engine);
}

}  // namespace app
