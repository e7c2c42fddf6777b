// offscreen_modes.cpp: screenshots of chosen scenes and the render benchmark, drawn into a
// framebuffer of their own in the window host's GL context (offscreen_modes.h).
// Depends on: GL ES 3.0, render (renderer, the floor frame), session.h, host_frame.h,
// scene_director.h (the way to a screenshot's scene), data_folder.h, stb_image_write.
#include "app/offscreen_modes.h"

#include <GLES3/gl3.h>
#include <stb_image_write.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/data_folder.h"
#include "app/host_frame.h"
#include "app/offscreen_target.h"
#include "app/scene_director.h"
#include "app/session.h"
#include "render/floor_frame.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

bool WriteScreenshot(const std::string& path, int width, int height) {
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL reads bottom row first; a PNG starts at the top. The picture is opaque whatever the
  // interface left in the alpha channel.
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  stbi_flip_vertically_on_write(1);
  return stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) != 0;
}

}  // namespace

int RunScreenshot(render::Renderer& renderer, const Options& options, const WindowOptions& window) {
  OffscreenTarget target(window.width, window.height);
  if (!target.complete()) {
    std::fprintf(stderr, "ankh-runner: cannot make a %dx%d framebuffer\n", window.width, window.height);
    return 1;
  }
  // Screenshots play on a fresh save, leaving the player's alone.
  Options o = options;
  // A run's autopilot is the human-like one unless the perfect one is asked for (a late moment of
  // a run that never ends).
  o.bot = !SceneDirector::UsesAutopilot(window.scene) ? BotSkill::None
          : options.bot == BotSkill::Perfect          ? BotSkill::Perfect
                                                      : BotSkill::Human;
  const RunDataFolder folder(options);  // a temporary one goes when the session has
  Session session(o, folder.path(), o.seed.value_or(1), folder.inUse());
  session.Start();
  SceneDirector director(session, window);
  const auto t0 = Clock::now();
  const bool reached = director.Play();
  const auto t1 = Clock::now();
  renderer.Draw(session.engine(), target.width(), target.height());
  glFinish();
  const auto t2 = Clock::now();
  if (!reached) return 1;
  std::printf("ankh-runner: scene %s after %llu frames (%.0f ms to play them, %.1f ms to draw the last)\n",
              SceneName(window.scene), static_cast<unsigned long long>(session.engine().FrameCount()),
              1000.0 * Seconds(t1 - t0), 1000.0 * Seconds(t2 - t1));
  if (!WriteScreenshot(window.screenshotPath, target.width(), target.height())) {
    std::fprintf(stderr, "ankh-runner: cannot write %s\n", window.screenshotPath.c_str());
    return 1;
  }
  std::printf("ankh-runner: wrote %s (%dx%d)\n", window.screenshotPath.c_str(), target.width(), target.height());
  return 0;
}

// The value a share q of the values are at or below (the median at 0.5).
double Percentile(std::vector<double> values, double q) {
  if (values.empty()) return 0.0;
  const auto at = values.begin() + static_cast<long>(std::lround(q * static_cast<double>(values.size() - 1)));
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

namespace {

// What the render benchmark measured, each a list of frames' milliseconds.
struct BenchFigures {
  std::vector<double> draw, simulate, floor, ratios;  // frame by frame beside the floor
  std::vector<double> sky, scene, widgets;            // the passes, each finished before the next
  long floorPixels = 0;
};

constexpr int kBenchWarmUpFrames = 90;  // onto the track, and the driver's first-use costs
constexpr int kBenchFrames = 300;
constexpr int kBenchBreakdownFrames = 100;

// Each frame's game (the host frame up to its picture) and drawing (to the end of glFinish), and
// the floor's frame beside it (each first on every other frame), so that the figures are a ratio
// to what this rasteriser and framebuffer cost at the least.
void TimeFramesBesideFloor(Session& session, render::Renderer& renderer, render::FloorFrame& floor, int width,
                           int height, BenchFigures& figures) {
  const auto timeFloor = [&] {
    const auto t0 = Clock::now();
    floor.Draw(width, height);
    glFinish();
    return 1000.0 * Seconds(Clock::now() - t0);
  };
  Clock::time_point t1;
  HostParts parts;
  parts.picture = [&](engine::Engine& engine) {
    t1 = Clock::now();
    renderer.Draw(engine, width, height);
    glFinish();
  };
  for (int i = 0; i < kBenchWarmUpFrames + kBenchFrames; ++i) {
    const bool floorFirst = i % 2 == 1;
    const double floorBefore = floorFirst ? timeFloor() : 0.0;
    const auto t0 = Clock::now();
    HostFrame(session, FrameTime::Fixed(1), parts);
    const auto t2 = Clock::now();
    const double floorMs = floorFirst ? floorBefore : timeFloor();
    if (i < kBenchWarmUpFrames) continue;
    figures.simulate.push_back(1000.0 * Seconds(t1 - t0));
    figures.draw.push_back(1000.0 * Seconds(t2 - t1));
    figures.floor.push_back(floorMs);
    figures.ratios.push_back(figures.draw.back() / floorMs);
  }
}

// Then where the drawing goes: frames of the same play, each pass finished before the next.
void TimePasses(Session& session, render::Renderer& renderer, int width, int height, BenchFigures& figures) {
  HostParts parts;
  parts.picture = [&](engine::Engine& engine) {
    render::PassTimes times;
    renderer.Draw(engine, width, height, &times);
    figures.sky.push_back(times.sky);
    figures.scene.push_back(times.scene);
    figures.widgets.push_back(times.interface);
  };
  for (int i = 0; i < kBenchBreakdownFrames; ++i) HostFrame(session, FrameTime::Fixed(1), parts);
}

void PrintBench(const BenchFigures& f, int width, int height, bool run) {
  constexpr double kTargetMs = 16.0;
  const double drawMs = Percentile(f.draw, 0.5), simulateMs = Percentile(f.simulate, 0.5);
  const char* rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const char* threads = std::getenv("LP_NUM_THREADS");
  std::printf("ankh-runner: bench-render %dx%d, %d frames of %s\n", width, height, kBenchFrames,
              run ? "a run" : "the menu");
  std::printf("  renderer           %s (LP_NUM_THREADS=%s)\n", rendererName ? rendererName : "?",
              threads ? threads : "unset");
  const double floorMs = Percentile(f.floor, 0.5), floorP99 = Percentile(f.floor, 0.99);
  std::printf("  draw + glFinish    median %.2f ms, p99 %.2f ms\n", drawMs, Percentile(f.draw, 0.99));
  std::printf(
      "  floor              median %.2f ms, p99 %.2f ms (a clear and one opaque quad over all %ld pixels,\n"
      "                     in the same framebuffer, frame by frame beside the scene)\n",
      floorMs, floorP99, f.floorPixels);
  std::printf("  draw / floor       %.2f (medians), %.2f (p99s), %.2f (median of each frame's ratio)\n",
              drawMs / floorMs, Percentile(f.draw, 0.99) / floorP99, Percentile(f.ratios, 0.5));
  std::printf(
      "  of which          clear and sky %.2f ms, scene %.2f ms, interface %.2f ms\n"
      "                     (medians of %d more frames, each pass finished before the next)\n",
      Percentile(f.sky, 0.5), Percentile(f.scene, 0.5), Percentile(f.widgets, 0.5), kBenchBreakdownFrames);
  std::printf("  simulation         median %.2f ms, p99 %.2f ms\n", simulateMs, Percentile(f.simulate, 0.99));
  std::printf("  frame              %.2f ms: %s the %.0f ms target\n", drawMs + simulateMs,
              drawMs + simulateMs <= kTargetMs ? "within" : "over", kTargetMs);
}

}  // namespace

// Times the scene's frames (a run on the autopilot, or the menu) at the asked size: drawing (to
// the end of glFinish) and the engine's frame without drawing, each frame both, so the figures
// are of the same play.
int RunBench(render::Renderer& renderer, const Options& options, const WindowOptions& window) {
  const int width = window.width, height = window.height;
  const bool run = window.scene == ShotScene::Run;
  OffscreenTarget target(width, height);
  if (!target.complete()) {
    std::fprintf(stderr, "ankh-runner: cannot make a %dx%d framebuffer\n", width, height);
    return 1;
  }
  Options o = options;
  o.bot = run ? BotSkill::Human : BotSkill::None;
  const RunDataFolder folder(options);  // a temporary one goes when the session has
  Session session(o, folder.path(), o.seed.value_or(1), folder.inUse());
  session.Start();
  render::FloorFrame floor;
  std::string error;
  if (!floor.Init(error)) {
    std::fprintf(stderr, "ankh-runner: cannot build the floor's program: %s\n", error.c_str());
    return 1;
  }
  BenchFigures figures;
  TimeFramesBesideFloor(session, renderer, floor, width, height, figures);
  // The floor is what it says only if it covered the picture: every pixel is read back.
  floor.Draw(width, height);
  glFinish();
  figures.floorPixels = render::FloorFrame::PixelsOfTheFloor(width, height);
  if (figures.floorPixels != static_cast<long>(width) * height) {
    std::fprintf(stderr, "ankh-runner: the floor covered %ld of %dx%d pixels\n", figures.floorPixels, width, height);
    return 1;
  }
  TimePasses(session, renderer, width, height, figures);
  PrintBench(figures, width, height, run);
  return 0;
}

}  // namespace app
