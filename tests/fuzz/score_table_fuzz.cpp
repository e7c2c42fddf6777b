// score_table_fuzz.cpp: libFuzzer target for the best-scores reader. No input may crash it or
// upset a sanitizer; a table it reads keeps its rules (at most ten runs, best first, no negative
// score) and comes back the same through the game's writer and the reader again.
// Built by tools/fuzz-kept-files with clang++, outside the CMake build.
// Depends on: game/data/score_table.h.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/data/score_table.h"

namespace {

[[noreturn]] void Fail(const char* why) {
  std::fprintf(stderr, "score_table_fuzz: %s\n", why);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto table = game::ScoreTable::Decode(text);
  if (!table) return 0;
  const auto& runs = table->runs();
  if (runs.size() > game::ScoreTable::kMaxRuns) Fail("more runs than the table holds");
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (runs[i].score < 0) Fail("a negative score was read");
    if (i > 0 && runs[i - 1].score < runs[i].score) Fail("runs out of order were read");
  }
  const std::string written = table->Encode();
  const auto again = game::ScoreTable::Decode(written);
  if (!again) Fail("the game's own file of a table it read does not read back");
  if (*again != *table) Fail("a table changed through the writer and the reader");
  if (again->Encode() != written) Fail("writing the same table twice gave other text");
  // A table the reader takes has room to grow by one run and still be read.
  game::ScoreTable grown = *table;
  grown.Insert(game::BestRun{runs.empty() ? 1 : runs.front().score, 0, 0, 0});
  if (!game::ScoreTable::Decode(grown.Encode())) Fail("a table with a run inserted does not read back");
  return 0;
}
