// view_cues.cpp: the crash's shake and flash and the speed's streaks (view_cues.h).
// Depends on: view_cues.h.
#include "render/view_cues.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {

// Seconds since the last crash, or a negative number when none is to be shown.
double SinceCrash(engine::Engine& engine) {
  const engine::ViewCues& cues = engine.viewCues();
  if (cues.crashSerial == 0 || engine.deviceSettings().reduceMotion) return -1.0;
  return engine.UnscaledTime() - cues.crashAt;
}

}  // namespace

engine::Vec3 ShakeOffset(engine::Engine& engine) {
  const double t = SinceCrash(engine);
  if (t < 0.0 || t >= kShakeSeconds) return engine::Vec3(0.0f);
  // A hard jolt that dies away: two unrelated wobbles, so it does not read as a swing.
  const double left = 1.0 - t / kShakeSeconds;
  const double amplitude = 0.14 * left * left;
  return engine::Vec3(static_cast<float>(amplitude * std::sin(t * 71.0)),
                      static_cast<float>(0.7 * amplitude * std::sin(t * 53.0 + 1.3)), 0.0f);
}

float FlashCover(engine::Engine& engine) {
  const double t = SinceCrash(engine);
  if (t < 0.0 || t >= kFlashSeconds) return 0.0f;
  const double left = 1.0 - t / kFlashSeconds;
  return static_cast<float>(0.75 * left * left);
}

float SpeedShare(engine::Engine& engine) {
  return std::clamp((engine.viewCues().runSpeed - kSpeedFeltFrom) / (kSpeedFull - kSpeedFeltFrom), 0.0f, 1.0f);
}

void PaintViewCues(engine::Engine& engine, int width, int height, UiBatch& batch) {
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  if (const float share = SpeedShare(engine); share > 0.0f) {
    // Fourteen streaks a side in the outer sixth of the picture, each falling from the horizon
    // towards the corner at its own pace and coming round again: dust the runner passes.
    const float unit = std::min(w, h) / 720.0f;
    const double now = engine.UnscaledTime();
    for (int i = 0; i < 28; ++i) {
      const float seed = std::fmod(static_cast<float>(i) * 0.6180339f, 1.0f);
      const float lane = std::fmod(static_cast<float>(i) * 0.3819660f + 0.17f, 1.0f);
      const float pace = 0.9f + 0.8f * seed;
      const float along = static_cast<float>(std::fmod(now * pace + seed, 1.0));  // 0 at the top
      const float side = i % 2 ? 1.0f : -1.0f;
      const float inset = (0.01f + 0.15f * lane) * w;
      const float x = side > 0.0f ? w - inset : inset;
      const float length = (0.06f + 0.1f * along) * h;
      const float top = h * (0.95f - 1.1f * along);
      const float thick = (1.5f + 2.5f * along) * unit;
      const engine::Vec4 dust(1.0f, 0.93f, 0.8f, 0.45f * share * std::min(1.0f, 4.0f * along));
      batch.Flat({{x - thick, top - length}, {x + thick, top}}, dust, engine::Vec4(1.0f, 0.93f, 0.8f, 0.0f));
    }
  }
  if (const float cover = FlashCover(engine); cover > 0.0f)
    batch.Flat({{0.0f, 0.0f}, {w, h}}, engine::Vec4(1.0f, 0.95f, 0.85f, cover), engine::Vec4(1.0f, 0.9f, 0.75f, cover));
}

}  // namespace render
