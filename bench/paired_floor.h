// paired_floor.h: times a piece of work against its floor (the bare system calls under it) in
// the same run, round by round and alternating, so that a busy machine or a warm cache weighs on
// both alike. Each round times `calls` of one, then of the other (the order swapped every
// round); the figures are medians over the rounds, the ratio taken within each round.
// Depends on: Google Benchmark (counters), the standard library.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

namespace bench {

struct PairedFigures {
  double workMicros = 0.0, floorMicros = 0.0;           // medians of a call's time over the rounds
  double ratio = 0.0, ratioLow = 0.0, ratioHigh = 0.0;  // median, least and most over the rounds
};

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0.0;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

// `work` and `floor` each do one call and return false on a failure, which ends the rounds.
template <typename Work, typename Floor>
bool TimePaired(int rounds, int calls, Work&& work, Floor&& floor, PairedFigures& out) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> workTimes, floorTimes, ratios;
  const auto timeCalls = [calls](auto& call, double& micros) {
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < calls; ++i)
      if (!call()) return false;
    micros = std::chrono::duration<double, std::micro>(Clock::now() - start).count() / calls;
    return true;
  };
  for (int round = 0; round < rounds; ++round) {
    double w = 0.0, f = 0.0;
    const bool ok = round % 2 ? timeCalls(floor, f) && timeCalls(work, w) : timeCalls(work, w) && timeCalls(floor, f);
    if (!ok) return false;
    workTimes.push_back(w);
    floorTimes.push_back(f);
    ratios.push_back(w / f);
  }
  out.workMicros = Median(workTimes);
  out.floorMicros = Median(floorTimes);
  out.ratio = Median(ratios);
  out.ratioLow = *std::min_element(ratios.begin(), ratios.end());
  out.ratioHigh = *std::max_element(ratios.begin(), ratios.end());
  return true;
}

// The figures as the benchmark's counters, printed on its line.
inline void Report(benchmark::State& state, const PairedFigures& f) {
  state.counters["us"] = f.workMicros;
  state.counters["floor_us"] = f.floorMicros;
  state.counters["ratio"] = f.ratio;
  state.counters["ratio_lo"] = f.ratioLow;
  state.counters["ratio_hi"] = f.ratioHigh;
}

inline constexpr int kRounds = 15;

}  // namespace bench
