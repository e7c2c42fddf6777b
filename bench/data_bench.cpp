// data_bench.cpp: what the per-frame save costs.
//
//   cd build && ./bench/ankh_bench --benchmark_filter=Progress
//
// Serialising the record to memory and decoding it from there, the store's Save (serialise and write the file in place)
// and Load (read and decode), each a median per call. Run it from a directory on the same file
// system as the data directory: the files go into a temporary folder under the current one.
// The ...AgainstFloor ones time the store against the bare calls under it in the same run,
// alternating (paired_floor.h): a save against one pwrite of the same bytes, a load against
// open, read and close of the same file; they print the ratio.
// Depends on: engine, game/data (the store, the codec), paired_floor.h, Google Benchmark, POSIX.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/engine.h"
#include "game/data/data_management.h"
#include "game/data/nrbf.h"
#include "paired_floor.h"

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
    e->RegisterLevel(
        "Menu", [](engine::Engine& en) { en.CreateObject("Data Management").AddComponent<game::DataManagement>(); });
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

// Decoding a record the game wrote, from memory: what a load costs past reading the file.
void BM_ProgressDecodeFromMemory(benchmark::State& state) {
  game::GameDataManager record;
  record.SetPlayers(game::MakeBoolArray(9));
  record.SetDances(game::MakeBoolArray(16));
  const std::vector<std::uint8_t> bytes = game::nrbf::Write(record);
  for (auto _ : state) {
    game::nrbf::Decoded decoded = game::nrbf::Read(bytes.data(), bytes.size());
    benchmark::DoNotOptimize(decoded.record.get());
  }
}
BENCHMARK(BM_ProgressDecodeFromMemory)->Repetitions(9)->ReportAggregatesOnly(true);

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

// The store's save of progress that changes every time (state.range(0) 1) or never (0), against
// one pwrite of the same bytes to a descriptor already open.
void BM_ProgressSaveAgainstFloor(benchmark::State& state) {
  StoreFixture f;
  const std::vector<std::uint8_t> bytes = game::nrbf::Write(*f.store->record());
  const std::string floorPath = (f.dir / "floor.dat").string();
  const int fd = ::open(floorPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  if (fd < 0) return state.SkipWithError("open failed");
  std::vector<std::uint8_t> floorBytes = bytes;
  const bool changes = state.range(0) != 0;
  bench::PairedFigures figures;
  for (auto _ : state) {
    const auto save = [&] {
      if (changes) ++f.store->coinScore;
      f.store->Save();
      return f.store->ProgressSaved();
    };
    const auto floor = [&] {
      ++floorBytes[floorBytes.size() / 2];
      return ::pwrite(fd, floorBytes.data(), floorBytes.size(), 0) == static_cast<ssize_t>(floorBytes.size());
    };
    if (!bench::TimePaired(bench::kRounds, 20000, save, floor, figures)) state.SkipWithError("save failed");
  }
  ::close(fd);
  bench::Report(state, figures);
  state.SetLabel(changes ? "changed" : "unchanged");
}
BENCHMARK(BM_ProgressSaveAgainstFloor)->Arg(1)->Arg(0)->Iterations(1)->Unit(benchmark::kMillisecond);

// The store's load against open, read and close of the same file into a buffer already made.
void BM_ProgressLoadAgainstFloor(benchmark::State& state) {
  StoreFixture f;
  const std::string path = f.store->SavePath();
  std::vector<std::uint8_t> buffer(game::DataManagement::kMaxSaveBytes);
  bench::PairedFigures figures;
  for (auto _ : state) {
    const auto load = [&] {
      f.store->Load();
      return f.store->record() != nullptr;
    };
    const auto floor = [&] {
      const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      if (fd < 0) return false;
      const ssize_t n = ::read(fd, buffer.data(), buffer.size());
      ::close(fd);
      benchmark::DoNotOptimize(buffer.data());
      return n > 0;
    };
    if (!bench::TimePaired(bench::kRounds, 5000, load, floor, figures)) state.SkipWithError("load failed");
  }
  bench::Report(state, figures);
}
BENCHMARK(BM_ProgressLoadAgainstFloor)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
