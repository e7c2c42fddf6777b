// data_bench.cpp: what the per-frame save costs.
//
//   cd build && ./bench/ankh_bench --benchmark_filter=Progress
//
// Serialising the record to memory, the store's Save (serialise and write the file in place)
// and Load (read and decode), each a median per call. Run it from a directory on the same file
// system as the data directory: the files go into a temporary folder under the current one.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/engine.h"
#include "game/data/data_management.h"
#include "game/data/nrbf.h"

namespace {

namespace fs = std::filesystem;

struct StoreFixture {
  fs::path dir = fs::current_path() / "ankh-bench-store";
  std::unique_ptr<engine::Engine> e;
  game::DataManagement* store = nullptr;

  StoreFixture() {
    fs::remove_all(dir);
    engine::EngineConfig config;
    config.dataDirectory = dir.string();
    e = std::make_unique<engine::Engine>(config);
    e->RegisterLevel("Menu", [](engine::Engine& en) {
      en.CreateObject("Data Management").AddComponent<game::DataManagement>();
    });
    e->LoadLevelNow("Menu");
    store = game::DataManagement::instance.get();
    store->coinScore = 12345;
    store->Save();  // the file now has the record's length: later saves go in place
  }
  ~StoreFixture() {
    e.reset();
    fs::remove_all(dir);
  }
};

void BM_ProgressSerialiseToMemory(benchmark::State& state) {
  game::GameDataManager record;
  record.SetPlayers(game::MakeBoolArray(9));
  record.SetDances(game::MakeBoolArray(16));
  std::vector<std::uint8_t> buffer;
  for (auto _ : state) {
    game::nrbf::Write(record, buffer);
    benchmark::DoNotOptimize(buffer.data());
  }
}
BENCHMARK(BM_ProgressSerialiseToMemory)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_ProgressSave(benchmark::State& state) {
  StoreFixture f;
  for (auto _ : state) {
    ++f.store->coinScore;
    f.store->Save();
  }
}
BENCHMARK(BM_ProgressSave)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_ProgressLoad(benchmark::State& state) {
  StoreFixture f;
  for (auto _ : state) {
    f.store->Load();
    benchmark::DoNotOptimize(f.store->record().get());
  }
}
BENCHMARK(BM_ProgressLoad)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
