// save_step_bench.cpp: a step's save as the page makes it (the record serialised, then
// SaveFile::Write into the web compiler's in-memory folder that the page's storage lies over),
// against a bare pwrite of the same bytes there, round by round in the same run. Built by the
// web compiler, run by node (its V8 is the engine of the browsers the page is tested in):
//
//   em++ -std=c++20 -O2 -I src -isystem web/compat bench/web/save_step_bench.cpp \
//       src/game/data/save_file.cpp src/game/data/nrbf.cpp -o save_step_bench.js
//   node --no-experimental-fetch save_step_bench.js
//
// The page's copy of the folder to IndexedDB (every 0.25 s, when it changed) is not in it.
// Depends on: game/data (nrbf, save_file), Emscripten (emscripten_get_now).
#include <emscripten.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "game/data/game_data_manager.h"
#include "game/data/nrbf.h"
#include "game/data/save_file.h"

namespace {

double Micros() { return emscripten_get_now() * 1000.0; }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main() {
  constexpr int kRounds = 15, kCalls = 20000;
  ::mkdir("/persistent", 0700);
  game::GameDataManager record;
  record.SetPlayers(game::MakeBoolArray(9));
  record.SetDances(game::MakeBoolArray(16));
  std::vector<std::uint8_t> bytes;
  game::nrbf::Write(record, bytes);
  game::SaveFile file("/persistent/DataManagement.data");
  const int fd = ::open("/persistent/floor.dat", O_WRONLY | O_CREAT, 0600);
  if (fd < 0 || !file.Write(bytes.data(), bytes.size())) return 1;
  std::vector<std::uint8_t> floorBytes = bytes;
  for (const bool changes : {true, false}) {
    std::vector<double> save, floor, ratio;
    for (int round = 0; round < kRounds; ++round) {
      const double t0 = Micros();
      for (int i = 0; i < kCalls; ++i) {
        if (changes) record.SetCoinScore(record.GetCoinScore() + 1);
        game::nrbf::Write(record, bytes);
        if (!file.Write(bytes.data(), bytes.size())) return 1;
      }
      const double t1 = Micros();
      for (int i = 0; i < kCalls; ++i) {
        ++floorBytes[floorBytes.size() / 2];
        if (::pwrite(fd, floorBytes.data(), floorBytes.size(), 0) != static_cast<ssize_t>(floorBytes.size())) return 1;
      }
      const double t2 = Micros();
      save.push_back((t1 - t0) / kCalls);
      floor.push_back((t2 - t1) / kCalls);
      ratio.push_back(save.back() / floor.back());
    }
    std::printf("%s save %.3f us, pwrite %.3f us, ratio %.2f (%.2f to %.2f over %d rounds)\n",
                changes ? "changed  " : "unchanged", Median(save), Median(floor), Median(ratio),
                *std::min_element(ratio.begin(), ratio.end()), *std::max_element(ratio.begin(), ratio.end()), kRounds);
  }
  ::close(fd);
  return 0;
}
