// challenge_fuzz.cpp: libFuzzer target for the challenge code's reader. No input may crash it,
// hang it or upset a sanitizer; a refusal is one printable line; a code it reads holds only
// values a challenge has, and written again is the same code, so one code is one challenge.
// Built by tools/fuzz-challenge with clang++; built with ANKH_FUZZ_CORPUS_MAIN by the project's
// build (challenge_fuzz_corpus), it runs the files in the folders it is given once each instead.
// Depends on: app/challenge_code.h.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/challenge_code.h"

namespace {

constexpr std::string_view kBuild = "fuzz-build";

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "challenge_fuzz: %s\n", why.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view code(reinterpret_cast<const char*>(data), size);
  const app::DecodedChallenge decoded = app::DecodeChallenge(code, kBuild);
  if (!decoded.challenge) {
    if (decoded.error.empty()) Fail("a refusal without a reason");
    for (const char c : decoded.error)
      if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) Fail("a refusal that is not one printable line");
    return 0;
  }
  if (!decoded.error.empty()) Fail("a code read with an error: " + decoded.error);
  const app::Challenge& c = *decoded.challenge;
  if (c.moves.size() > app::kMaxChallengeMoves) Fail("more moves than a challenge holds");
  if (c.frames > app::kMaxChallengeFrame) Fail("a run longer than a challenge holds");
  for (std::size_t i = 0; i < c.moves.size(); ++i)
    if (c.moves[i].frame > c.frames || (i > 0 && c.moves[i].frame < c.moves[i - 1].frame))
      Fail("a move's frame out of range or out of order");
  const auto again = app::EncodeChallenge(c, kBuild);
  if (!again) Fail("a challenge it read cannot be written");
  if (*again != code) Fail("a code read and written again is another code");
  if (app::DecodeChallenge(code, "another-build").challenge) Fail("another build's code was read");
  return 0;
}

#ifdef ANKH_FUZZ_CORPUS_MAIN
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv) {
  std::vector<std::filesystem::path> inputs;
  for (int i = 1; i < argc; ++i)
    for (const auto& entry : std::filesystem::directory_iterator(argv[i])) inputs.push_back(entry.path());
  if (inputs.empty()) {
    std::fprintf(stderr, "usage: challenge_fuzz_corpus FOLDER...\n");
    return 2;
  }
  for (const auto& input : inputs) {
    std::ifstream file(input, std::ios::binary);
    if (!file) Fail("cannot read " + input.string());
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
  std::printf("challenge_fuzz: %zu inputs ran clean\n", inputs.size());
  return 0;
}
#endif
