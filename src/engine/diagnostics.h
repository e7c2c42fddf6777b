// diagnostics.h: the engine's own messages (a misconfigured level, a failed call into game
// code). They go to standard error, tagged by subsystem, never into the game's log.
// Depends on: nothing.
#pragma once

#include <string_view>

namespace engine {

void Diagnostic(std::string_view subsystem, std::string_view message);

}  // namespace engine
