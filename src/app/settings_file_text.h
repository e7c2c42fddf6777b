// settings_file_text.h: the player's settings and the settings file's text, one "key=value"
// line each (settings_file.h shows them), apart from the file so that the reader can be fuzzed
// on its own.
// Depends on: engine/moves_made.h, engine/device_settings.h (plain state only).
#pragma once

#include <optional>
#include <string>

#include "engine/device_settings.h"
#include "engine/moves_made.h"

namespace app {

struct Settings {
  bool sound = true;
  bool music = true;
  engine::MovesMade moves;  // none made: every hint is due
  engine::PictureChoice picture = engine::PictureChoice::Balanced;
  bool vibration = true;
  bool reduceMotion = false;  // no shake or flash on a crash
  bool operator==(const Settings&) const = default;
};

// The settings a file's text holds, the defaults for what it leaves out; nullopt when any line
// is not one of the kinds SettingsText writes (empty lines, and a carriage return ending one,
// are allowed).
std::optional<Settings> ParseSettings(const std::string& text);
// The file's text for the settings; ParseSettings reads it back as the same settings.
std::string SettingsText(const Settings& settings);

}  // namespace app
