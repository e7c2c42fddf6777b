// offscreen_modes.h: what the window host draws without a window to show it in: a screenshot of
// a chosen scene (for checking the picture without a person at the screen) and a benchmark of
// drawing a run's (or the menu's) frames. Both need the host's GL ES context current.
// Depends on: options.h, render/renderer.h.
#pragma once

#include "app/options.h"
#include "render/renderer.h"

namespace app {

// Plays to the window options' scene by fixed frames, draws the last and writes the PNG; the
// exit status.
int RunScreenshot(render::Renderer& renderer, const Options& options, const WindowOptions& window);
// Prints the median and 99th-percentile drawing and simulation times of the window options'
// scene (a run or the menu) at their size; the exit status.
int RunBench(render::Renderer& renderer, const Options& options, const WindowOptions& window);

}  // namespace app
