// options.cpp: parsing the command line (options.h).
// Depends on: options.h.
#include "app/options.h"

#include <charconv>

namespace app {
namespace {

// The conversion stops at the first character it cannot use, so the test on ptr is what refuses
// "12abc"; empty text and values out of T's range come back as an error code. Look at the result
// before `out`: "12abc" has already written 12 there. For a double, "nan" and "inf" do convert, so
// each caller needs a range check of its own.
template <class T>
bool Number(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

bool ParseNumber(const std::string& text, double& out) { return Number(text, out); }
bool ParseNumber(const std::string& text, std::uint64_t& out) { return Number(text, out); }
bool ParseNumber(const std::string& text, int& out) { return Number(text, out); }

// Both comparisons are false for NaN and infinity fails the upper one, which is what keeps a typed
// "nan" or "inf" out after Number has accepted it.
bool PlayableSeconds(double seconds) { return seconds >= 0.0 && seconds <= kMaxSeconds; }
// The 0.0041667 named in the help and the error lies just above 1/240 (0.00416666...), so typing
// the rounded figure passes while 0.004166 is refused.
bool PlayableFrameSeconds(double frameSeconds) {
  return frameSeconds >= kMinFrameSeconds && frameSeconds <= kMaxFrameSeconds;
}

// HelpText cuts this text at the first line that starts with two spaces and a dash, so option
// lines must start that way and command lines must not. The limits and defaults are written out by
// hand and have to be kept in step with the constants and Options in options.h.
const char* Usage() {
  return "usage: ankh-runner [--headless] [--seconds N] [--frame-seconds S] [--seed S]\n"
         "                   [--bot [human|perfect|jumper]] [--jump-every S|random] [--data-dir DIR]\n"
         "                   [--keep-data] [--record FILE] [--replay FILE] [--challenge CODE]\n"
         "                   [--record-audio FILE.wav]\n"
         "  --headless       run without a window at fixed frames, then print a summary\n"
         "  --seconds N      how long a headless run lasts (default 60, at most 86400)\n"
         "  --frame-seconds S\n"
         "                   the time of each headless frame, from 1/240 (0.0041667) to 0.25\n"
         "                   (default 1/60); a recording keeps it and its replay plays at it\n"
         "  --seed S         the seed of the run's random numbers\n"
         "  --bot [SKILL]    let the autopilot play: human (the default) or perfect; jumper only\n"
         "                   swipes up, every --jump-every seconds (0.05 to 10, default 0.5), or\n"
         "                   at random every 0.2 to 0.5 s with --jump-every random\n"
         "  --data-dir DIR   where progress is kept (headless runs use a fresh temporary one,\n"
         "                   removed when the run ends)\n"
         "  --keep-data      keep that temporary folder (the summary names it)\n"
         "  --record FILE    keep the seed, the starting save and every frame's input\n"
         "  --replay FILE    play a recording back headless, in a fresh folder of its own\n"
         "  --challenge CODE race a challenge's ghost on its course, the score to beat on screen\n"
         "  --record-audio FILE.wav\n"
         "                   write what the session sounds like, effects and music as the game\n"
         "                   mixes them (the session is then headless)\n"
         "  --help           this text\n"
         "  --version        the program's name, version and build\n";
}

// One pass from left to right that ends at the first error, leaving the options half filled: read
// them only when `error` is empty. A flag given twice keeps its last value. The window's own flags
// would be unknown here, so TakeWindowOptions has to run first.
Parsed ParseOptions(const std::vector<std::string>& args) {
  Parsed p;
  Options& o = p.options;
  // Moves `i` onto the value, so the loop's own step then lands on the next flag. The value is
  // taken as it stands, even if it begins with dashes. With nothing left it sets the error, which
  // ends the loop, and gives null; the pointer otherwise points into `args`.
  auto value = [&](std::size_t& i, const char* name) -> const std::string* {
    if (i + 1 >= args.size()) {
      p.error = std::string(name) + " needs a value";
      return nullptr;
    }
    return &args[++i];
  };
  bool dataDirectoryGiven = false;
  for (std::size_t i = 0; i < args.size() && p.error.empty(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      o.help = true;
    } else if (a == "--version") {
      o.version = true;
    } else if (a == "--headless") {
      o.headless = true;
    } else if (a == "--seconds") {
      if (const std::string* v = value(i, "--seconds")) {
        double s = 0;
        // Number comes first, so the range is only tested on text that converted. A refused value
        // is still stored below, which is harmless only because the error is set with it.
        if (!Number(*v, s) || !PlayableSeconds(s)) p.error = "--seconds takes a number of seconds from 0 to 86400";
        o.seconds = s;
      }
    } else if (a == "--frame-seconds") {
      if (const std::string* v = value(i, "--frame-seconds")) {
        double s = 0;
        if (!Number(*v, s) || !PlayableFrameSeconds(s))
          p.error = "--frame-seconds takes a frame time from 0.0041667 (1/240) to 0.25 seconds";
        o.frameSeconds = s;
      }
    } else if (a == "--challenge") {
      // Only the text is kept; `challenge` stays empty until the code is read.
      if (const std::string* v = value(i, "--challenge")) o.challengeCode = *v;
    } else if (a == "--seed") {
      if (const std::string* v = value(i, "--seed")) {
        // Unsigned, so "-1" is refused, as is anything above 18446744073709551615. The option
        // stays empty unless the flag is given, which keeps a seed of 0 apart from no seed.
        std::uint64_t s = 0;
        if (!Number(*v, s)) p.error = "--seed takes a whole number";
        o.seed = s;
      }
    } else if (a == "--bot") {
      o.bot = BotSkill::Human;
      // The skill may be left out, so the next argument is taken only when it is one of the three
      // words. In "--bot --headless" the second flag is left for the loop and the bot stays human;
      // in "--bot expert" the next turn reports expert as an unknown option.
      if (i + 1 < args.size() && (args[i + 1] == "human" || args[i + 1] == "perfect" || args[i + 1] == "jumper")) {
        const std::string& skill = args[++i];
        o.bot = skill == "perfect" ? BotSkill::Perfect : skill == "jumper" ? BotSkill::Jumper : BotSkill::Human;
      }
    } else if (a == "--jump-every") {
      if (const std::string* v = value(i, "--jump-every")) {
        double s = 0;
        // 0 stands for random and cannot be typed as a number, since the least one accepted is
        // 0.05.
        if (*v == "random") o.jumpEvery = 0.0;
        else if (Number(*v, s) && s >= 0.05 && s <= 10.0) o.jumpEvery = s;
        else p.error = "--jump-every takes seconds from 0.05 to 10, or random";
      }
    } else if (a == "--data-dir") {
      // Only noted here: --replay may come before or after it, so the clash is judged once the
      // loop is over.
      dataDirectoryGiven = true;
      if (const std::string* v = value(i, "--data-dir")) o.dataDirectory = *v;
    } else if (a == "--keep-data") {
      o.keepData = true;
    } else if (a == "--record") {
      if (const std::string* v = value(i, "--record")) o.recordPath = *v;
    } else if (a == "--record-audio") {
      if (const std::string* v = value(i, "--record-audio")) o.recordAudioPath = *v;
    } else if (a == "--replay") {
      if (const std::string* v = value(i, "--replay")) o.replayPath = *v;
    } else {
      // There are no positional arguments, so a stray word ends up here as well.
      p.error = "unknown option " + a;
    }
  }
  // A replay starts from the save it recorded, which would go over the progress kept in the
  // folder; it always plays in a fresh folder of its own instead.
  if (p.error.empty() && dataDirectoryGiven && !o.replayPath.empty())
    p.error =
        "--replay plays in a fresh folder of its own; --data-dir cannot go with it, as the recording's "
        "starting save would go over the progress there";
  if (!o.replayPath.empty()) o.headless = true;  // a replay is always played back headless
  // The mix is recorded from a headless session; a window's sound goes out through the device.
  if (!o.recordAudioPath.empty()) o.headless = true;
  return p;
}

namespace {

// SceneNamed searches this list, so a scene left out of it cannot be chosen by name even if
// SceneName knows it. A new scene also has to go into SceneName, the help text and the --scene
// error line.
constexpr ShotScene kScenes[] = {ShotScene::Menu,       ShotScene::Run,         ShotScene::GameOver, ShotScene::Pause,
                                 ShotScene::Characters, ShotScene::Dances,      ShotScene::Settings, ShotScene::Advert,
                                 ShotScene::BestRuns,   ShotScene::Purchase,    ShotScene::Hint,     ShotScene::Dancer,
                                 ShotScene::Missions,   ShotScene::MissionDone, ShotScene::Magnet,   ShotScene::Crash};

}  // namespace

// No default case, so a compiler that checks switches over enums can point out a scene without a
// name; the last return only serves values outside the enum.
const char* SceneName(ShotScene scene) {
  switch (scene) {
    case ShotScene::Menu: return "menu";
    case ShotScene::Run: return "run";
    case ShotScene::GameOver: return "gameover";
    case ShotScene::Pause: return "pause";
    case ShotScene::Characters: return "characters";
    case ShotScene::Dances: return "dances";
    case ShotScene::Settings: return "settings";
    case ShotScene::Advert: return "advert";
    case ShotScene::BestRuns: return "bestruns";
    case ShotScene::Purchase: return "purchase";
    case ShotScene::Crash: return "crash";
    case ShotScene::Hint: return "hint";
    case ShotScene::Dancer: return "dancer";
    case ShotScene::Missions: return "missions";
    case ShotScene::MissionDone: return "missiondone";
    case ShotScene::Magnet: return "magnet";
  }
  return "run";
}

// Compares with SceneName's own words, so both directions agree. The match is exact: "Run" finds
// nothing.
std::optional<ShotScene> SceneNamed(const std::string& name) {
  for (ShotScene scene : kScenes)
    if (name == SceneName(scene)) return scene;
  return std::nullopt;
}

// The seven leading spaces line these commands up under the ones that follow "usage: " in Usage.
const char* WindowUsage() {
  return "       ankh-runner --screenshot FILE.png [--seconds N] [--size WxH] [--scene SCENE]\n"
         "       ankh-runner --bench-render [--size WxH] [--scene menu|run]\n"
         "       ankh-runner --bench-start\n"
         "  --screenshot FILE  render offscreen after N seconds of play and write a PNG\n"
         "  --size WxH         the screenshot's size in pixels (default 1280x720)\n"
         "  --scene SCENE      menu, run (the default), gameover, pause, characters, dances,\n"
         "                     settings, advert, bestruns, purchase, hint, dancer, missions,\n"
         "                     missiondone, magnet or crash\n"
         "  --bench-render     time drawing and simulating 300 frames of the scene (a run, or the\n"
         "                     menu) at the size (1280x720): medians and 99th percentiles\n"
         "  --bench-start      open the window, draw the first frame, say how long it took, quit\n";
}

std::string HelpText(const std::vector<const char*>& parts) {
  // A part's command lines are those before its first option line ("  -").
  std::string commands, options;
  for (const char* part : parts) {
    const std::string text = part;
    const std::size_t option = text.find("\n  -");
    // A part that opens with an option line has no commands (split at 0), and one without option
    // lines is all commands. Otherwise the + 1 leaves the newline with the commands: "a\n  -b\n"
    // is found at 1, split at 2, and gives "a\n" and "  -b\n". Parts should end in a newline, or
    // the next one continues on the same line.
    const std::size_t split = text.rfind("  -", 0) == 0 ? 0 : option == std::string::npos ? text.size() : option + 1;
    commands += text.substr(0, split);
    options += text.substr(split);
  }
  return commands + options;
}

// Arguments are erased as they are taken, so `i` moves on only past those left for ParseOptions.
// On an error the list and `window` are left half processed. Which flags go together is checked
// after the loop, so their order on the command line does not matter.
std::string TakeWindowOptions(std::vector<std::string>& args, WindowOptions& window) {
  bool sceneGiven = false, sizeGiven = false;
  for (std::size_t i = 0; i < args.size();) {
    const std::string a = args[i];
    const bool takesValue = a == "--screenshot" || a == "--scene" || a == "--size";
    // Flag and value are stepped over together. A --seconds with nothing after it falls through
    // and stays too, and ParseOptions then reports the missing value.
    if (a == "--seconds" && i + 1 < args.size()) {
      double s = 0;
      // Left in place: ParseOptions reports a bad value.
      if (Number(args[i + 1], s) && PlayableSeconds(s)) window.screenshotSeconds = s;
      i += 2;
      continue;
    }
    if (a == "--bench-render" || a == "--bench-start") {
      (a == "--bench-render" ? window.benchRender : window.benchStart) = true;
      args.erase(args.begin() + static_cast<long>(i));
      continue;
    }
    if (!takesValue) {
      ++i;
      continue;
    }
    if (i + 1 >= args.size()) return a + " needs a value";
    const std::string v = args[i + 1];
    if (a == "--screenshot") {
      window.screenshotPath = v;
    } else if (a == "--scene") {
      const std::optional<ShotScene> scene = SceneNamed(v);
      if (!scene)
        return "--scene takes menu, run, gameover, pause, characters, dances, settings, advert, bestruns, purchase, "
               "hint, dancer, missions, missiondone, magnet or crash";
      window.scene = *scene;
      sceneGiven = true;
    } else {
      // "1280x720" splits at index 4 into 1280 and 720. Number wants each half whole, so
      // "1280x720x2" fails on "720x2" and "x720" on its empty width; a capital X is not a
      // separator.
      const std::size_t x = v.find('x');
      int w = 0, h = 0;
      if (x == std::string::npos || !Number(v.substr(0, x), w) || !Number(v.substr(x + 1), h) || w < 16 || h < 16 ||
          w > 8192 || h > 8192)
        return "--size takes WIDTHxHEIGHT in pixels, such as 1280x720";
      window.width = w;
      window.height = h;
      sizeGiven = true;
    }
    // The next argument slides into place `i`, so the index stays where it is.
    args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
  }
  if (window.benchRender && !window.screenshotPath.empty()) return "--bench-render takes no --screenshot";
  // Judged by whether the flags were given, not by their values: "--scene run" and "--size
  // 1280x720" equal the defaults and could not be told from silence otherwise.
  if (window.benchStart && (window.benchRender || !window.screenshotPath.empty() || sceneGiven || sizeGiven))
    return "--bench-start goes alone";
  if ((sceneGiven || sizeGiven) && window.screenshotPath.empty() && !window.benchRender)
    return "--scene and --size go with --screenshot or --bench-render";
  if (window.benchRender && window.scene != ShotScene::Run && window.scene != ShotScene::Menu)
    return "--bench-render takes --scene menu or run";
  return {};
}

}  // namespace app
