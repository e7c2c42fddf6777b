// gameplay_bench.cpp: one frame of the full "Gameplay" level: every component, physics and
// the per-frame save (into a temporary folder under the current directory).
//
//   cd build && ./bench/ankh_bench --benchmark_filter=Gameplay
//
// The perfect autopilot keeps the run going, so the frames measured are frames of running.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/autopilot.h"
#include "app/input_script.h"
#include "content/levels.h"
#include "engine/engine.h"
#include "engine/scripted_ad_service.h"
#include "game/data/data_management.h"

namespace {

namespace fs = std::filesystem;

void BM_GameplayFrame(benchmark::State& state) {
  const fs::path dir = fs::current_path() / "ankh-bench-gameplay";
  fs::remove_all(dir);
  fs::create_directories(dir);
  {
    engine::EngineConfig config;
    config.seed = 3;
    config.dataDirectory = dir.string();
    config.adService = [](engine::Engine&) { return std::make_unique<engine::ScriptedAdService>(); };
    engine::Engine e(config);
    content::RegisterLevels(e);
    e.LoadLevelNow("Gameplay");
    app::Autopilot bot(app::BotSkill::Perfect, 3);
    std::uint64_t frame = 0;
    std::vector<app::InputEvent> events;
    auto step = [&] {
      events.clear();
      bot.Decide(e, frame++, events);
      for (const app::InputEvent& ev : events) app::Apply(e, ev);
      e.Frame(1.0 / 60.0);
    };
    for (int i = 0; i < 600; ++i) step();  // ten seconds in: pools filled, gold out, running
    // The autopilot plays but is not what is measured: only the game's frame is timed.
    for (auto _ : state) {
      state.PauseTiming();
      events.clear();
      bot.Decide(e, frame++, events);
      for (const app::InputEvent& ev : events) app::Apply(e, ev);
      state.ResumeTiming();
      e.Frame(1.0 / 60.0);
    }
    state.counters["objects"] = static_cast<double>(e.objects().size());
  }
  fs::remove_all(dir);
}
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
