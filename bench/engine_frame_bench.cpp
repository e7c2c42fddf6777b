// engine_frame_bench.cpp: the cost of the engine's frame loop itself.
//
//   build/bench/ankh_bench --benchmark_filter=Frame
//
// One frame over 1,000 active objects with two trivial components each; the figure to watch
// is the median over the repetitions.
#include <benchmark/benchmark.h>

#include "engine/engine.h"

namespace {

class Spinner : public engine::Component {
 public:
  float angle = 0.0f;
  void OnFrame() override { angle += DeltaTime(); }
};

class Counter : public engine::Component {
 public:
  int frames = 0;
  void OnFrame() override { ++frames; }
};

void BM_FrameOverObjects(benchmark::State& state) {
  engine::Engine e;
  const auto count = static_cast<int>(state.range(0));
  e.RegisterLevel("Bench", [count](engine::Engine& en) {
    for (int i = 0; i < count; ++i) {
      engine::GameObject& o = en.CreateObject("object");
      o.AddComponent<Spinner>();
      o.AddComponent<Counter>();
    }
  });
  e.LoadLevelNow("Bench");
  e.Frame(1.0 / 60.0);  // start-ups out of the way
  for (auto _ : state) e.Frame(1.0 / 60.0);
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_FrameOverObjects)->Arg(1000)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
