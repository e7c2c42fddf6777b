// settings_file.h: the player's sound, music, picture and vibration choices, and the moves the
// first runs' hints no longer teach, in a small text file of their own, in the configuration
// folder (the save record keeps its exact layout). One "key=value" line each:
//
//   sound=on
//   music=off
//   picture=balanced     (battery, balanced or sharp)
//   vibration=on
//   moves-made=sideways,up,down   (those made once, in this order; empty for none)
//   reduce-motion=on     (only when on: no shake or flash on a crash)
//
// Any host with a data directory uses it: load at start, save when a choice changes.
// Depends on: settings_file_text.h (the settings and their text), engine (audio and device
// settings, moves made), engine/app_data.h (the configuration folder), game/data/kept_file.h,
// POSIX file calls in the .cpp.
#pragma once

#include <string>

#include "app/settings_file_text.h"
#include "engine/engine.h"
#include "game/data/kept_file.h"

namespace app {

inline constexpr const char* kSettingsFileName = "settings.txt";

// The settings in `dataDirectory`; the defaults when the file is missing, unreadable or holds
// anything but the lines above.
Settings LoadSettings(const std::string& dataDirectory);
// The window's settings folder: the configuration folder ($XDG_CONFIG_HOME/ankh-runner, else
// ~/.config/ankh-runner), or the data folder itself when that was given with --data-dir (a
// test's or a second player's folder keeps its own settings) or when there is no home.
std::string SettingsDirectory(bool dataDirectoryGiven, const std::string& dataDirectory);
// The settings in `directory`. Where it has no settings file yet but `oldDirectory` (the data
// folder, where they were kept before) holds a good one, that one is read, written to
// `directory` (made when missing) and removed from the old place; a file that cannot be read
// as settings is left where it is.
Settings LoadSettingsMovingOld(const std::string& directory, const std::string& oldDirectory);
// Writes a fresh file beside the old one, syncs it and renames it over, so a crash leaves the
// old settings or the new ones. Touches no other file of the directory, but for moving aside
// something at the file's name that is not a file (a pipe, a folder), as the save does. False on
// any failure, told on standard error. Loading removes the temporary file a write killed before
// its rename left.
bool SaveSettings(const std::string& dataDirectory, const Settings& settings);

// A host's settings file while it runs: Follow, every frame, writes the engine's settings when
// they change, and a write that failed again once the folder may take it (game::KeptFile), so
// a choice made while the disk was full is not lost.
class SettingsKeeper {
 public:
  SettingsKeeper(const std::string& directory, const Settings& loaded);
  void Follow(engine::Engine& engine);
  bool saved() const { return file_.saved(); }

 private:
  Settings kept_;
  game::KeptFile file_;
};

// The engine's copy, which the settings panel changes, and back.
void ApplySettings(const Settings& settings, engine::Engine& engine);
Settings SettingsOf(engine::Engine& engine);

}  // namespace app
