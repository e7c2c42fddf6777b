// app_data.h: where the application keeps its files.
//
// $XDG_DATA_HOME/ankh-runner, else ~/.local/share/ankh-runner. A relative XDG_DATA_HOME is
// ignored, as the XDG rules ask, so a stray environment cannot point saves at the working
// directory.
// Depends on: nothing but the standard library.
#pragma once

#include <string>

namespace engine {

std::string XdgDataDirectory();
// Creates the directory and its parents if missing; false when it cannot be made.
bool EnsureDirectory(const std::string& path);

}  // namespace engine
