// main.cpp: the game's host. Headless (tests, autopilot, replays) for now; the window, the
// picture and the sound come later and run the same levels.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/input_script.h"
#include "app/options.h"
#include "app/session.h"

namespace {

int RunHeadless(const app::Options& options) {
  std::string dataDirectory = options.dataDirectory;
  if (dataDirectory.empty()) dataDirectory = app::MakeTemporaryDataDirectory();
  if (dataDirectory.empty() || !std::filesystem::is_directory(dataDirectory)) {
    std::fprintf(stderr, "ankh-runner: cannot use the data directory %s\n", dataDirectory.c_str());
    return 1;
  }
  std::optional<app::Recording> replay;
  if (!options.replayPath.empty()) {
    std::string error;
    replay = app::ReadRecording(options.replayPath, error);
    if (!replay) {
      std::fprintf(stderr, "ankh-runner: %s\n", error.c_str());
      return 1;
    }
    if (replay->build != app::BuildId())
      std::fprintf(stderr, "ankh-runner: %s was recorded by build %s, this is %s; it may play out differently\n",
                   options.replayPath.c_str(), replay->build.c_str(), app::BuildId());
  }
  app::Session session(options, dataDirectory, options.seed.value_or(1));
  if (replay) session.UseReplay(std::move(*replay));
  const app::Summary summary = session.Run();
  if (!options.recordPath.empty() && !app::WriteRecording(options.recordPath, session.Recorded())) {
    std::fprintf(stderr, "ankh-runner: cannot write %s\n", options.recordPath.c_str());
    return 1;
  }
  std::printf("%s\n", summary.ToJson().c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const app::Parsed parsed = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "ankh-runner: %s\n%s", parsed.error.c_str(), app::Usage());
    return 2;
  }
  if (parsed.options.help) {
    std::printf("%s", app::Usage());
    return 0;
  }
  if (!parsed.options.headless) {
    // There is no window yet: say so and play a headless minute with the autopilot instead.
    std::puts("Ankh Runner has no window yet: playing one minute headless with the autopilot.");
    std::puts("Run it yourself with: ankh-runner --headless --bot [human|perfect] --seconds N");
    app::Options o = parsed.options;
    o.headless = true;
    if (o.bot == app::BotSkill::None) o.bot = app::BotSkill::Human;
    return RunHeadless(o);
  }
  return RunHeadless(parsed.options);
}
