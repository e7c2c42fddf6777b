// options.h: the game's command line.
//
//   ankh-runner [--headless] [--seconds N] [--frame-seconds S] [--seed S]
//               [--bot [human|perfect|jumper]] [--jump-every S|random] [--data-dir DIR]
//               [--keep-data] [--record FILE] [--replay FILE] [--record-audio FILE.wav]
//   ankh-runner --help | --version
//
// and the windowed host's own flags (taken out first; the shared options never see them):
//
//   ankh-runner --screenshot FILE.png [--seconds N] [--size WxH]
//               [--scene menu|run|gameover|pause|characters|dances|settings|advert|bestruns|purchase|hint|crash]
//   ankh-runner --bench-render [--size WxH] [--scene menu|run]
//   ankh-runner --bench-start
// Depends on: nothing but the standard library.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/challenge_code.h"

namespace app {

// Jumper is no player: it swipes up on a timer and nothing else, the way to try flying over
// the course.
enum class BotSkill { None, Human, Perfect, Jumper };

// The longest headless session or replay (a day of game time: any longer is a typing slip, and
// would keep a test or a bug report running for ever), and the frame times a headless session
// steps by: a 240 Hz display's up to the engine's own clamp of one frame.
inline constexpr double kMaxSeconds = 86400.0;
inline constexpr double kMinFrameSeconds = 1.0 / 240.0;
inline constexpr double kMaxFrameSeconds = 0.25;
inline constexpr double kDefaultFrameSeconds = 1.0 / 60.0;

// The whole text as a number: no sign for the unsigned one, no spaces, nothing left over.
bool ParseNumber(const std::string& text, double& out);
bool ParseNumber(const std::string& text, std::uint64_t& out);
bool ParseNumber(const std::string& text, int& out);
// Whether a number of seconds and a frame time are ones a session can play (NaN is neither).
bool PlayableSeconds(double seconds);
bool PlayableFrameSeconds(double frameSeconds);

struct Options {
  bool headless = false;
  double seconds = 60.0;
  double frameSeconds = kDefaultFrameSeconds;  // of a headless session's every frame
  std::optional<std::uint64_t> seed;
  BotSkill bot = BotSkill::None;
  double jumpEvery = 0.5;     // the jumper's seconds between swipes up; 0: at random, 0.2 to 0.5
  std::string dataDirectory;  // empty: a fresh temporary one when headless
  bool keepData = false;      // keep that temporary one when the run ends
  std::string recordPath;
  std::string replayPath;
  std::string recordAudioPath;  // a headless session's mix, as a WAV file
  // --challenge CODE: the code as given; then the challenge it holds, once read (ReadChallenge).
  std::optional<std::string> challengeCode;
  std::optional<Challenge> challenge;
  bool help = false;
  bool version = false;  // --version: print the build id
};

// The options, or an error line for the usage message.
struct Parsed {
  Options options;
  std::string error;
};
Parsed ParseOptions(const std::vector<std::string>& arguments);

const char* Usage();

// What a screenshot shows: the menu as a player first sees it, autopilot play, a run's
// game-over panel, a paused run, the menu's character, dance or settings panel open, the
// house advert a rewarded-advert button brings up, the best runs after a few, a character's
// purchase question, a first run's hint, the menu's dancer just after its dance was bought, the
// missions panel, a mission's notice in a run, the scarab pulling coins in, or the moment after
// a crash (its shake and flash).
enum class ShotScene {
  Menu,
  Run,
  GameOver,
  Pause,
  Characters,
  Dances,
  Settings,
  Advert,
  BestRuns,
  Purchase,
  Hint,
  Dancer,
  Missions,
  MissionDone,
  Magnet,
  Crash
};

struct WindowOptions {
  std::string screenshotPath;               // empty: play; otherwise render offscreen and save a PNG
  std::optional<double> screenshotSeconds;  // empty: the scene's own default
  ShotScene scene = ShotScene::Run;
  int width = 1280, height = 720;  // of the screenshot's (or the benchmark's) framebuffer
  bool benchRender = false;
  bool benchStart = false;                // the time to the first frame in a window, then quit
  std::vector<std::string> pixelMeasure;  // the arguments of --measure-view --pixels, when asked
  std::chrono::steady_clock::time_point launched = std::chrono::steady_clock::now();
};

// Takes the window's flags (and the --seconds a screenshot uses, which stays for the shared
// options too) out of `arguments`; an error line, or empty.
std::string TakeWindowOptions(std::vector<std::string>& arguments, WindowOptions& window);
const char* WindowUsage();
// --help's text from usage texts like the ones above: every part's command lines first, in
// order, then every part's option lines, so that the commands read as one block.
std::string HelpText(const std::vector<const char*>& parts);
// The scene's name on the command line, and back.
const char* SceneName(ShotScene scene);
std::optional<ShotScene> SceneNamed(const std::string& name);

}  // namespace app
