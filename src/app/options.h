// options.h: the game's command line.
//
//   ankh-runner [--headless] [--seconds N] [--seed S] [--bot [human|perfect]]
//               [--data-dir DIR] [--record FILE] [--replay FILE]
// Depends on: nothing but the standard library.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

enum class BotSkill { None, Human, Perfect };

struct Options {
  bool headless = false;
  double seconds = 60.0;
  std::optional<std::uint64_t> seed;
  BotSkill bot = BotSkill::None;
  std::string dataDirectory;  // empty: a fresh temporary one when headless
  std::string recordPath;
  std::string replayPath;
  bool help = false;
};

// The options, or an error line for the usage message.
struct Parsed {
  Options options;
  std::string error;
};
Parsed ParseOptions(const std::vector<std::string>& arguments);
const char* Usage();

}  // namespace app
