// nrbf_fuzz.cpp: libFuzzer target for the save-file reader. No input may crash it or upset a
// sanitizer; its error text is one line, there exactly when nothing decoded; and a record it
// decodes survives the game's writer and the reader again unchanged.
// Built by tools/fuzz-nrbf with clang++, outside the CMake build.
// Depends on: game/data/nrbf.h.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "game/data/nrbf.h"

namespace {

using game::nrbf::Status;

[[noreturn]] void Fail(const char* why) {
  std::fprintf(stderr, "nrbf_fuzz: %s\n", why);
  std::abort();
}

std::uint32_t Bits(float f) {
  std::uint32_t b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

bool SameArray(const game::BoolArray& a, const game::BoolArray& b) {
  if (!a || !b) return !a && !b;
  return *a == *b;
}

bool SameValues(const game::GameDataManager& a, const game::GameDataManager& b) {
  return a.GetIsGameStartedFromFirstTime() == b.GetIsGameStartedFromFirstTime() &&
         a.GetIsGameStartedFromMenu() == b.GetIsGameStartedFromMenu() && SameArray(a.GetPlayers(), b.GetPlayers()) &&
         a.GetSelectedPlayers() == b.GetSelectedPlayers() && a.GetCoinScore() == b.GetCoinScore() &&
         a.GetAnkhKeys() == b.GetAnkhKeys() && Bits(a.GetPlayerScore()) == Bits(b.GetPlayerScore()) &&
         SameArray(a.GetDances(), b.GetDances()) && a.GetSelectedDances() == b.GetSelectedDances();
}

// Tools print the reason as one line; the game relies on a record being there for Record only.
void CheckShape(const game::nrbf::Decoded& d) {
  const bool decoded = d.status == Status::Record || d.status == Status::Null;
  if (decoded != d.error.empty()) Fail("the error text is not there exactly when nothing decoded");
  if (d.error.find_first_of("\r\n") != std::string::npos) Fail("the error text is more than one line");
  if ((d.status == Status::Record) != (d.record != nullptr)) Fail("a record without Record, or the reverse");
  // The store pads and edits the arrays in place: one array behind both members would tie
  // owned characters to owned dances.
  if (d.record && d.record->GetPlayers() && d.record->GetPlayers() == d.record->GetDances())
    Fail("both arrays are one object");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const game::nrbf::Decoded first = game::nrbf::Read(data, size);
  CheckShape(first);
  if (first.status != Status::Record) return 0;

  const std::vector<std::uint8_t> bytes = game::nrbf::Write(*first.record);
  const game::nrbf::Decoded second = game::nrbf::Read(bytes.data(), bytes.size());
  CheckShape(second);
  if (second.status != Status::Record) Fail("the game's own save of a decoded record does not read back");
  if (!SameValues(*first.record, *second.record)) Fail("a record changed through the writer and the reader");
  if (game::nrbf::Write(*second.record) != bytes) Fail("writing the same record twice gave other bytes");
  return 0;
}
