// window_host.h: the windowed host: a resizable window, the player's mouse and keys turned into
// the engine's input, a frame per screen refresh, the picture after each frame. It also takes
// screenshots of autopilot play for checking the picture without a person at the screen.
// Depends on: options.h (the rest stays in window_host.cpp: GLFW, render, session).
#pragma once

#include <optional>
#include <string>

#include "app/options.h"

namespace app {

struct WindowOptions {
  std::string screenshotPath;     // empty: play; otherwise run the autopilot and save a PNG
  double screenshotSeconds = 3.0;
};

// The exit status, or nothing when no window could be opened (no display, no GL ES 3.0), so the
// caller can fall back to a headless session.
std::optional<int> RunWindow(const Options& options, const WindowOptions& window);

}  // namespace app
