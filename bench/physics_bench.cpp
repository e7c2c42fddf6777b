// physics_bench.cpp: one physics step with trigger detection plus one character move, on a
// long track.
//
//   build/bench/ankh_bench --benchmark_filter=Physics
//
// 2,000 colliders spread over 2,000 units of z (floor pieces, walls and coin triggers), five
// bodies moved by hand each step, and the runner's move. The figure is the median.
#include <benchmark/benchmark.h>

#include "engine/engine.h"
#include "physics/character_body.h"
#include "physics/colliders.h"
#include "physics/world.h"

namespace {

using engine::Vec3;

void BM_PhysicsStepOnALongTrack(benchmark::State& state) {
  engine::Engine e;
  for (int i = 0; i < 2000; ++i) {
    engine::GameObject& o = e.CreateObject("piece");
    auto& box = o.AddComponent<physics::BoxCollider>();
    const float z = static_cast<float>(i);
    switch (i % 4) {
      case 0:  // floor, 4 long, overlapping its neighbours
        o.transform().SetPosition(Vec3(0, -0.1f, z));
        box.size = Vec3(8, 0.2f, 4.5f);
        break;
      case 1:  // side wall
        o.transform().SetPosition(Vec3(4.5f, 1, z));
        box.size = Vec3(0.2f, 2, 4);
        break;
      default:  // coins in the left and right lanes
        o.transform().SetPosition(Vec3(i % 4 == 2 ? -2.5f : 2.5f, 1, z));
        box.size = Vec3(0.5f);
        box.isTrigger = true;
    }
  }
  std::vector<engine::GameObject*> movers;
  for (int i = 0; i < 5; ++i) {
    engine::GameObject& o = e.CreateObject("mover");
    o.transform().SetPosition(Vec3(-2.5f + 1.25f * i, 1, 10.0f * i));
    o.AddComponent<physics::SphereCollider>().isTrigger = true;
    movers.push_back(&o);
  }
  engine::GameObject& runnerObject = e.CreateObject("runner");
  runnerObject.transform().SetPosition(Vec3(0, 0.1f, 0));
  auto& runner = runnerObject.AddComponent<physics::CharacterBody>();
  runner.center = Vec3(0, 1, 0);
  physics::World& world = physics::World::Of(e);
  world.Step(0.02f);  // first look at everything
  float vy = 0.0f;
  for (auto _ : state) {
    for (engine::GameObject* m : movers) m->transform().TranslateWorld(Vec3(0, 0, 0.1f));
    vy -= 14.0f * 0.02f;
    runner.Move(Vec3(0, vy, 4.0f) * 0.02f);
    world.Step(0.02f);
    if (runnerObject.transform().position().z > 1900.0f) {
      state.PauseTiming();
      runnerObject.transform().SetPosition(Vec3(0, 0.1f, 0));
      for (engine::GameObject* m : movers) m->transform().TranslateWorld(Vec3(0, 0, -1900.0f));
      world.Step(0.02f);
      state.ResumeTiming();
    }
  }
  state.counters["colliders"] = static_cast<double>(world.colliderCount());
}
BENCHMARK(BM_PhysicsStepOnALongTrack)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
