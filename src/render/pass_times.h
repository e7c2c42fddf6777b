// pass_times.h: where a frame's drawing time goes, for the render benchmark: each pass is
// finished (glFinish) before the next starts, and its time noted. Finishing between passes
// costs a little, so a frame drawn this way is not one of the benchmark's timed frames.
// Depends on: OpenGL ES 3.0 (a current context).
#pragma once

#include <chrono>

namespace render {

struct PassTimes {
  // Milliseconds: the clear and the sky, the scene's models, the interface.
  double sky = 0.0, scene = 0.0, interface = 0.0;

  void Start();
  // Finishes what has been drawn; the milliseconds since Start or the last Lap.
  double Lap();

 private:
  std::chrono::steady_clock::time_point last_;
};

}  // namespace render
