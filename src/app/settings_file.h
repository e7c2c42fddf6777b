// settings_file.h: the player's sound and music choices in a small text file of their own,
// beside the save (the save record keeps its exact layout). One "key=value" line each:
//
//   sound=on
//   music=off
//
// Any host with a data directory uses it: load at start, save when a choice changes.
// Depends on: nothing but the standard library (POSIX file calls in the .cpp).
#pragma once

#include <string>

namespace app {

inline constexpr const char* kSettingsFileName = "settings.txt";

struct Settings {
  bool sound = true;
  bool music = true;
  bool operator==(const Settings&) const = default;
};

// The settings in `dataDirectory`; the defaults when the file is missing, unreadable or holds
// anything but the lines above.
Settings LoadSettings(const std::string& dataDirectory);
// Writes a fresh file beside the old one, syncs it and renames it over, so a crash leaves the
// old settings or the new ones. Touches no other file of the directory. False on any failure.
bool SaveSettings(const std::string& dataDirectory, const Settings& settings);

}  // namespace app
