// settings_file.cpp: reading and writing the settings file (settings_file.h).
// Depends on: settings_file.h, engine, engine/app_data.h, game/data/save_file.h (the read, the
// temporaries' sweep), game/data/kept_file.h (the writes), POSIX (lstat, unlink).
#include "app/settings_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/app_data.h"
#include "game/data/kept_file.h"
#include "game/data/save_file.h"

namespace app {
namespace {

constexpr std::size_t kMaxBytes = 1024;  // a few lines; anything longer is not ours

std::string PathIn(const std::string& directory, const std::string& name) {
  return directory.empty() || directory.back() == '/' ? directory + name : directory + "/" + name;
}

// The settings the file at `path` holds; nullopt when it is missing, unreadable or odd.
std::optional<Settings> ReadSettings(const std::string& path) {
  // A regular file only: a pipe put there would hold the window's start for ever.
  const auto bytes = game::ReadWholeFile(path, kMaxBytes);
  if (!bytes) return std::nullopt;
  return ParseSettings(std::string(bytes->begin(), bytes->end()));
}

}  // namespace

Settings LoadSettings(const std::string& dataDirectory) {
  // What a writer killed before its rename left goes at the next start.
  game::SweepTemporaries(PathIn(dataDirectory, kSettingsFileName));
  return ReadSettings(PathIn(dataDirectory, kSettingsFileName)).value_or(Settings{});
}

std::string SettingsDirectory(bool dataDirectoryGiven, const std::string& dataDirectory) {
  if (dataDirectoryGiven) return dataDirectory;
  const std::string config = engine::XdgConfigDirectory();
  return config.empty() ? dataDirectory : config;
}

Settings LoadSettingsMovingOld(const std::string& directory, const std::string& oldDirectory) {
  const std::string path = PathIn(directory, kSettingsFileName);
  struct stat st;
  if (directory == oldDirectory || ::lstat(path.c_str(), &st) == 0 || errno != ENOENT) return LoadSettings(directory);
  const std::string oldPath = PathIn(oldDirectory, kSettingsFileName);
  const std::optional<Settings> old = ReadSettings(oldPath);
  if (!old) return {};
  // Removed from the old place only once the new one holds them.
  if (engine::EnsureDirectory(directory) && SaveSettings(directory, *old)) ::unlink(oldPath.c_str());
  return *old;
}

bool SaveSettings(const std::string& dataDirectory, const Settings& settings) {
  game::KeptFile file(PathIn(dataDirectory, kSettingsFileName), "the settings");
  file.Keep(SettingsText(settings));
  return file.saved();
}

SettingsKeeper::SettingsKeeper(const std::string& directory, const Settings& loaded)
    : kept_(loaded), file_(PathIn(directory, kSettingsFileName), "the settings", [directory] {
        return engine::EnsureDirectory(directory);
      }) {}

void SettingsKeeper::Follow(engine::Engine& engine) {
  const Settings now = SettingsOf(engine);
  if (now == kept_) {
    file_.Retry();
    return;
  }
  kept_ = now;
  file_.Keep(SettingsText(now));
}

void ApplySettings(const Settings& settings, engine::Engine& engine) {
  engine.audioSettings() = {settings.sound, settings.music};
  engine.deviceSettings() = {settings.picture, settings.vibration, settings.reduceMotion};
  engine.movesMade() = settings.moves;
}

Settings SettingsOf(engine::Engine& engine) {
  const engine::AudioSettings& audio = engine.audioSettings();
  const engine::DeviceSettings& device = engine.deviceSettings();
  return {audio.sound, audio.music, engine.movesMade(), device.picture, device.vibration, device.reduceMotion};
}

}  // namespace app
