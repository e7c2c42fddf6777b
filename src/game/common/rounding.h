// rounding.h: how the game turns the float scores and distances it keeps into the whole
// numbers it shows.
// Depends on: nothing.
#pragma once

namespace game {

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -0.5 -> 0), whatever the
// floating-point rounding mode. NaN gives 0; values beyond int's range give its nearest end.
int RoundHalfToEven(float value);

}  // namespace game
