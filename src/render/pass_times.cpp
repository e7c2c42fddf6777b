// pass_times.cpp: the pass clock of pass_times.h.
// Depends on: pass_times.h, OpenGL ES 3.0.
#include "render/pass_times.h"

#include <GLES3/gl3.h>

namespace render {

void PassTimes::Start() {
  glFinish();
  last_ = std::chrono::steady_clock::now();
}

double PassTimes::Lap() {
  glFinish();
  const auto now = std::chrono::steady_clock::now();
  const double ms = std::chrono::duration<double, std::milli>(now - last_).count();
  last_ = now;
  return ms;
}

}  // namespace render
