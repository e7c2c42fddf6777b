// settings_file.cpp: reading and writing the settings file (settings_file.h).
// Depends on: settings_file.h, engine, engine/app_data.h, game/data/save_file.h (the read and the
// whole replace), POSIX (lstat, unlink).
#include "app/settings_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/app_data.h"
#include "game/data/save_file.h"

namespace app {
namespace {

constexpr std::size_t kMaxBytes = 1024;  // a few lines; anything longer is not ours

std::string PathIn(const std::string& directory, const std::string& name) {
  return directory.empty() || directory.back() == '/' ? directory + name : directory + "/" + name;
}

// "on" or "off" into `value`; false for anything else.
bool ParseSwitch(const std::string& text, bool& value) {
  if (text == "on") value = true;
  else if (text == "off") value = false;
  else return false;
  return true;
}

constexpr const char* kPictureNames[] = {"battery", "balanced", "sharp"};

bool ParsePicture(const std::string& text, engine::PictureChoice& value) {
  for (int i = 0; i < 3; ++i) {
    if (text != kPictureNames[i]) continue;
    value = static_cast<engine::PictureChoice>(i);
    return true;
  }
  return false;
}

// The moves by their names in the file, in the file's order.
struct NamedMove {
  const char* name;
  bool engine::MovesMade::*made;
};
constexpr NamedMove kMoves[] = {
    {"sideways", &engine::MovesMade::sideways}, {"up", &engine::MovesMade::up}, {"down", &engine::MovesMade::down}};

// "sideways,up,down", or some of them in that order, into `moves`; false for anything else.
bool ParseMoves(const std::string& text, engine::MovesMade& moves) {
  std::string listed;
  for (const NamedMove& move : kMoves) {
    const std::string next = listed.empty() ? move.name : listed + "," + move.name;
    if (text.compare(0, next.size(), next) != 0 || (text.size() > next.size() && text[next.size()] != ',')) continue;
    moves.*move.made = true;
    listed = next;
  }
  return listed == text;
}

std::string MovesText(const engine::MovesMade& moves) {
  std::string text;
  for (const NamedMove& move : kMoves) {
    if (!(moves.*move.made)) continue;
    if (!text.empty()) text += ',';
    text += move.name;
  }
  return text;
}

// The settings the file at `path` holds; nullopt when it is missing, unreadable or odd.
std::optional<Settings> ReadSettings(const std::string& path) {
  // A regular file only: a pipe put there would hold the window's start for ever.
  const auto bytes = game::ReadWholeFile(path, kMaxBytes);
  if (!bytes) return std::nullopt;
  const std::string text(bytes->begin(), bytes->end());

  Settings settings;
  // Line by line without the stream library (on the page it and its locales were a tenth of
  // game.wasm); an empty line is skipped.
  for (std::string line : game::TextLines(text)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) return std::nullopt;
    const std::string key = line.substr(0, equals), value = line.substr(equals + 1);
    if (key == "moves-made") {
      if (!ParseMoves(value, settings.moves)) return std::nullopt;
      continue;
    }
    if (key == "picture") {
      if (!ParsePicture(value, settings.picture)) return std::nullopt;
      continue;
    }
    bool* field = key == "sound"   ? &settings.sound
                  : key == "music" ? &settings.music
                  : key == "vibration" ? &settings.vibration
                  : key == "reduce-motion" ? &settings.reduceMotion
                                       : nullptr;
    // An odd file is thrown out whole: half of a damaged file is no better guess than defaults.
    if (!field || !ParseSwitch(value, *field)) return std::nullopt;
  }
  return settings;
}

}  // namespace

Settings LoadSettings(const std::string& dataDirectory) {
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
  const std::string path = PathIn(dataDirectory, kSettingsFileName);
  std::string text = "sound=";
  text += settings.sound ? "on" : "off";
  text += "\nmusic=";
  text += settings.music ? "on" : "off";
  text += "\npicture=";
  text += kPictureNames[static_cast<int>(settings.picture)];
  text += "\nvibration=";
  text += settings.vibration ? "on" : "off";
  text += "\nmoves-made=" + MovesText(settings.moves);
  text += "\n";
  if (settings.reduceMotion) text += "reduce-motion=on\n";  // the default goes unwritten

  return game::ReplaceFileWhole(path, text);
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
