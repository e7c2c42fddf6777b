// main.cpp: the game's host. In a window where there is a display (and the build has one);
// headless otherwise and for tests, autopilot and replays. Both run the same levels.
// Depends on: app (options, session, input_script, data_folder, window_host, standard_output),
// engine (the data directory), game/data/save_file.h (OneLine).
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/challenge_recorder.h"
#include "app/data_folder.h"
#include "app/input_script.h"
#include "app/options.h"
#include "app/session.h"
#include "app/standard_output.h"
#include "app/view_measure.h"
#include "engine/app_data.h"
#include "game/data/save_file.h"
#ifdef ANKH_HAS_WINDOW
#include "app/pixel_measure.h"
#include "app/window_host.h"
#endif

namespace {

int RunHeadless(const app::Options& options) {
  // Found out before the run rather than after hours of it.
  for (const std::string* path : {&options.recordPath, &options.recordAudioPath}) {
    if (path->empty()) continue;
    if (const std::string problem = app::RecordingPlaceProblem(*path); !problem.empty()) {
      std::fprintf(stderr, "ankh-runner: cannot write %s: %s\n", path->c_str(), problem.c_str());
      return 1;
    }
  }
  // Made before the session and removed after it, unless given or to be kept; a given one is
  // locked for as long as the session plays.
  const app::RunDataFolder folder(options);
  const std::string& dataDirectory = folder.path();
  if (dataDirectory.empty()) {
    std::fprintf(stderr, "ankh-runner: cannot make a temporary data folder (%s); give --data-dir DIR\n",
                 std::strerror(errno));
    return 1;
  }
  if (const std::string problem = folder.temporary() ? "" : app::DataFolderProblem(dataDirectory); !problem.empty()) {
    std::fprintf(stderr, "ankh-runner: cannot use the data directory %s: it %s\n", game::OneLine(dataDirectory).c_str(),
                 problem.c_str());
    return 1;
  }
  std::optional<app::Recording> replay;
  if (!options.replayPath.empty()) {
    std::string error;
    replay = app::ReadRecording(options.replayPath, error);
    if (!replay) {
      // Refused like a bad option: the replay is the session's input.
      std::fprintf(stderr, "ankh-runner: %s\n", error.c_str());
      return 2;
    }
    if (replay->build != app::BuildId())
      std::fprintf(stderr, "ankh-runner: %s was recorded by build %s, this is %s; it may play out differently\n",
                   game::OneLine(options.replayPath).c_str(), replay->build.c_str(), app::BuildId());
  }
  app::Session session(options, dataDirectory, options.seed.value_or(1), folder.inUse());
  if (replay) session.UseReplay(std::move(*replay));
  if (!options.recordPath.empty()) session.KeepRecording();
  const app::Summary summary = session.Run();
  std::string unwritten;
  if (!options.recordPath.empty() && !app::WriteRecording(options.recordPath, session.Recorded(), &unwritten)) {
    std::fprintf(stderr, "ankh-runner: cannot write %s: %s\n", game::OneLine(options.recordPath).c_str(),
                 unwritten.c_str());
    return 1;
  }
  if (!options.recordAudioPath.empty() && !session.WriteAudio(options.recordAudioPath)) {
    std::fprintf(stderr, "ankh-runner: cannot write %s\n", options.recordAudioPath.c_str());
    return 1;
  }
  std::printf("%s\n", summary.ToJson().c_str());
  return 0;
}

int RunCommand(int argc, char** argv) {
  const auto launched = std::chrono::steady_clock::now();
  std::vector<std::string> arguments(argv + 1, argv + argc);
  // The view's figures are worked out without a window, from the game alone.
#ifdef ANKH_HAS_WINDOW
  // Checked by pixels, it draws, in a hidden window.
  if (app::WantsMeasureView(arguments) && app::WantsPixels(arguments)) {
    app::WindowOptions window;
    window.pixelMeasure = arguments;
    if (const std::optional<int> status = app::RunWindow(app::Options{}, window)) return *status;
    std::fprintf(stderr, "ankh-runner: no display to render on (run it under xvfb-run)\n");
    return 1;
  }
#endif
  if (app::WantsMeasureView(arguments)) return app::RunMeasureView(arguments);
#ifdef ANKH_HAS_WINDOW
  // The screenshot and bench flags belong to the window alone; the shared options never see them.
  app::WindowOptions window;
  window.launched = launched;
  if (const std::string error = app::TakeWindowOptions(arguments, window); !error.empty()) {
    std::fprintf(stderr, "ankh-runner: %s\n%s%s", error.c_str(), app::Usage(), app::WindowUsage());
    return 2;
  }
  const bool offscreen = !window.screenshotPath.empty() || window.benchRender || window.benchStart;
#endif
  app::Parsed parsed = app::ParseOptions(arguments);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "ankh-runner: %s\n%s", parsed.error.c_str(), app::Usage());
    return 2;
  }
  // Refused like a bad option, before anything opens: a challenge never touches the save.
  if (const std::string error = app::ReadChallenge(parsed.options); !error.empty()) {
    std::fprintf(stderr, "ankh-runner: %s\n", error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::vector<const char*> parts = {app::Usage(), app::MeasureViewUsage()};
#ifdef ANKH_HAS_WINDOW
    parts.push_back(app::WindowUsage());
#endif
    std::printf("%s", app::HelpText(parts).c_str());
    return 0;
  }
  if (parsed.options.version) {
    std::printf("ankh-runner %s (build %s)\n", app::Version(), app::BuildId());
    return 0;
  }
  if (!parsed.options.headless) {
#ifdef ANKH_HAS_WINDOW
    // The player's progress has nowhere of its own to go; saving into the working directory (or
    // the file system's root) instead would lose it or litter.
    if (!offscreen && parsed.options.dataDirectory.empty() && engine::XdgDataDirectory().empty()) {
      std::fprintf(stderr,
                   "ankh-runner: there is no home folder to keep your progress in (HOME is not set and the user "
                   "has none); set HOME or XDG_DATA_HOME, or give --data-dir DIR\n");
      return 1;
    }
    if (const std::optional<int> status = app::RunWindow(parsed.options, window)) return *status;
    if (offscreen) {
      std::fprintf(stderr, "ankh-runner: no display to render on (run it under xvfb-run)\n");
      return 1;
    }
#endif
    // No window to be had: say so, and why, and play a headless minute with the autopilot instead.
#ifdef ANKH_HAS_WINDOW
    std::puts("Ankh Runner cannot open a window here: playing headless with the autopilot instead.");
#else
    std::puts("This build of Ankh Runner has no window (GLFW or GL ES was not found when it was configured):");
    std::puts("playing headless with the autopilot instead.");
#endif
    std::puts("Run it yourself with: ankh-runner --headless --bot [human|perfect] --seconds N");
    app::Options o = parsed.options;
    o.headless = true;
    if (o.bot == app::BotSkill::None) o.bot = app::BotSkill::Human;
    return RunHeadless(o);
  }
  return RunHeadless(parsed.options);
}

}  // namespace

// Whatever the command printed on standard output (a summary, figures, help) is its result:
// output lost on the way ends in exit 1.
int main(int argc, char** argv) { return app::FinishStandardOutput("ankh-runner", RunCommand(argc, argv)); }
