// main.cpp: the game's host. Until the levels, window and sound exist it runs what there is:
// the engine, headless, through a short demonstration level, and says so.
#include <chrono>
#include <cstdio>

#include "engine/engine.h"

namespace {

// A scrolling backdrop piece that logs each time it snaps back, on a repeating timed call.
class Backdrop : public engine::Component {
 public:
  void OnStart() override { CallRepeating("Snap", 1.0f, 1.0f, &Backdrop::Snap); }
  void OnFrame() override { transform().Translate(engine::Vec3(0, 0, -5.0f * DeltaTime())); }
  void Snap() {
    transform().SetLocalPosition(engine::Vec3(0.0f));
    ++snaps;
  }
  int snaps = 0;
};

}  // namespace

int main() {
  std::puts("Ankh Runner is still being built: this build has the engine core only (scene, time,");
  std::puts("timed calls, routines, levels, templates), with no levels, window or sound yet.");
  std::puts("Running the engine headless through a demonstration level instead.");

  engine::Engine e;
  auto piece = engine::MakeTemplate("dune", [](engine::GameObject& root) {
    root.AddComponent<Backdrop>();
  });
  e.RegisterLevel("Demo", [piece](engine::Engine& en) {
    for (int i = 0; i < 200; ++i) en.Instantiate(*piece, engine::Vec3(0, 0, 10.0f * i), engine::Identity());
  });
  e.LoadLevelNow("Demo");

  const auto begin = std::chrono::steady_clock::now();
  const int frames = 60 * 60;  // one minute of game time at 60 frames per second
  e.RunFrames(frames, 1.0 / 60.0);
  const auto elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin);

  int snaps = 0;
  for (Backdrop* b : e.FindComponents<Backdrop>()) snaps += b->snaps;
  std::printf("%d frames (%.0f s of game time) over %zu objects in %.1f ms; %d timed calls ran.\n",
              frames, e.Time(), e.objects().size(), elapsed.count(), snaps);
  return 0;
}
