// app_data.h: where the application keeps its files.
//
// $XDG_DATA_HOME/ankh-runner when that is set, non-empty and absolute, else
// ~/.local/share/ankh-runner. A relative XDG_DATA_HOME is ignored, as the XDG rules ask, so a
// stray environment cannot point saves at the working directory. Missing levels are created
// with mode 0700.
// Depends on: nothing but the standard library.
#pragma once

#include <string>

namespace engine {

std::string XdgDataDirectory();
// Creates the directory and its missing parents (mode 0700); false when it cannot be made.
bool EnsureDirectory(const std::string& path);

}  // namespace engine
