// window_host.h: the windowed host: a resizable window, the player's mouse and keys turned into
// the engine's input, a frame per screen refresh, the picture after each frame; the sound and
// music settings kept in their file beside the save. It also renders offscreen: screenshots of
// chosen scenes (for checking the picture without a person at the screen) and a benchmark of
// drawing a run's frames.
// Depends on: options.h (the rest stays in window_host.cpp: GLFW, render, session).
#pragma once

#include <optional>

#include "app/options.h"

namespace app {

// The exit status, or nothing when no window could be opened (no display, no GL ES 3.0), so the
// caller can fall back to a headless session.
std::optional<int> RunWindow(const Options& options, const WindowOptions& window);

}  // namespace app
