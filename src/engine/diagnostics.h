// diagnostics.h: the engine's own messages (a misconfigured level, a failed call into game
// code). They go to standard error, tagged by subsystem, never into the game's log.
// Depends on: nothing (component.h and game_object.h in diagnostics.cpp, for the culprit).
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Component;

void Diagnostic(std::string_view subsystem, std::string_view message);

// Who failed, for a failure's report: the component's class without its namespace and its
// object's path from the scene's root, `Swipes on "Gameplay/Player"`.
std::string Culprit(const Component& component);

}  // namespace engine
