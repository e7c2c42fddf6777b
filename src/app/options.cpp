#include "app/options.h"

#include <charconv>
#include <cmath>

namespace app {
namespace {

template <class T>
bool Number(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

const char* Usage() {
  return "usage: ankh-runner [--headless] [--seconds N] [--seed S] [--bot [human|perfect]]\n"
         "                   [--data-dir DIR] [--record FILE] [--replay FILE]\n"
         "  --headless       run without a window at 60 frames per second, then print a summary\n"
         "  --seconds N      how long a headless run lasts (default 60)\n"
         "  --seed S         the seed of the run's random numbers\n"
         "  --bot [SKILL]    let the autopilot play: human (the default) or perfect\n"
         "  --data-dir DIR   where progress is kept (headless runs use a fresh temporary one)\n"
         "  --record FILE    keep the seed, the starting save and every frame's input\n"
         "  --replay FILE    play a recording back headless\n";
}

Parsed ParseOptions(const std::vector<std::string>& args) {
  Parsed p;
  Options& o = p.options;
  auto value = [&](std::size_t& i, const char* name) -> const std::string* {
    if (i + 1 >= args.size()) {
      p.error = std::string(name) + " needs a value";
      return nullptr;
    }
    return &args[++i];
  };
  for (std::size_t i = 0; i < args.size() && p.error.empty(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--seconds") {
      if (const std::string* v = value(i, "--seconds")) {
        double s = 0;
        if (!Number(*v, s) || !std::isfinite(s) || s < 0) p.error = "--seconds takes a number of seconds";
        o.seconds = s;
      }
    } else if (a == "--seed") {
      if (const std::string* v = value(i, "--seed")) {
        std::uint64_t s = 0;
        if (!Number(*v, s)) p.error = "--seed takes a whole number";
        o.seed = s;
      }
    } else if (a == "--bot") {
      o.bot = BotSkill::Human;
      if (i + 1 < args.size() && (args[i + 1] == "human" || args[i + 1] == "perfect"))
        o.bot = args[++i] == "perfect" ? BotSkill::Perfect : BotSkill::Human;
    } else if (a == "--data-dir") {
      if (const std::string* v = value(i, "--data-dir")) o.dataDirectory = *v;
    } else if (a == "--record") {
      if (const std::string* v = value(i, "--record")) o.recordPath = *v;
    } else if (a == "--replay") {
      if (const std::string* v = value(i, "--replay")) o.replayPath = *v;
    } else {
      p.error = "unknown option " + a;
    }
  }
  if (!o.replayPath.empty()) o.headless = true;  // a replay is always played back headless
  return p;
}

}  // namespace app
