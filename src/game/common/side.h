// side.h: the three lanes the runner moves between, numbered left to right so a lane can be
// used as an index and stepped by adding or subtracting one.
// Depends on: nothing.
#pragma once

namespace game {

enum class SIDE { Left = 0, Mid = 1, Right = 2 };

}  // namespace game
