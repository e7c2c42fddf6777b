// app_data.h: where the application keeps its files: progress in the data folder, settings in
// the configuration folder.
//
// $XDG_DATA_HOME/ankh-runner when that is set, non-empty and absolute, else
// ~/.local/share/ankh-runner, the home being $HOME when that is absolute, else the password
// database's home of the user. A relative XDG_DATA_HOME or HOME is ignored, as the XDG rules ask,
// so a stray environment cannot point saves at the working directory; with no home at all there
// is no data directory (empty), and the host refuses to play rather than save somewhere else.
// Missing levels are created with mode 0700.
// Depends on: POSIX (getpwuid).
#pragma once

#include <string>

namespace engine {

// Empty when neither the environment nor the password database gives a home.
std::string XdgDataDirectory();
// The same from given values (each may be null): the environment's two and the database's home.
std::string XdgDataDirectoryFrom(const char* xdgDataHome, const char* home, const char* userHome);
// Where the settings go: $XDG_CONFIG_HOME/ankh-runner when that is set and absolute, else
// ~/.config/ankh-runner, the home found as above; empty without a home.
std::string XdgConfigDirectory();
std::string XdgConfigDirectoryFrom(const char* xdgConfigHome, const char* home, const char* userHome);
// Creates the directory and its missing parents (mode 0700); false when it cannot be made, with
// errno saying why.
bool EnsureDirectory(const std::string& path);

}  // namespace engine
