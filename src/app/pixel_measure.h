// pixel_measure.h: the measuring mode's figures checked by pixels. It plays the autopilot as
// `--measure-view` does, draws every frame of the play it samples into framebuffers of each asked
// size (so the picture's easing is the game's), and at each sample draws the frame again without
// what it looks at, and that alone:
//  - the runner more than half hidden: fewer than half of the pixels the figure covers when drawn
//    alone differ from the frame without it (its blob shadow stays in both);
//  - the next obstacle row, while it is 1 to 4 s ahead at the top speed, at least half in sight,
//    by the same comparison of the row's obstacles;
//  - each placement of an obstacle first standing out: at least a few pixels of the frame differ
//    by a CIELAB difference of 10 from the frame without it (sampling every 0.25 s only; samples
//    at chosen times are too far apart to say when).
// Beside each it keeps the measuring mode's own answer for the same sample, and prints both and
// how often they agree, a line of JSON per size.
//
//   xvfb-run -a ankh-runner --measure-view --pixels [--seconds N] [--at T,T,...] [--size WxH]...
//       [--seed S] [--bot perfect|human]
//
// Depends on: view_measure.h, session.h, render (renderer and its filter), GL ES 3.0 (a current
// context).
#pragma once

#include <string>
#include <vector>

#include "render/renderer.h"

namespace app {

bool WantsPixels(const std::vector<std::string>& arguments);
// Measures and prints; the exit status.
int RunPixelMeasure(const std::string& fontPath, const std::vector<std::string>& arguments);

}  // namespace app
