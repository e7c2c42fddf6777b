// rounding.cpp: round-half-to-even for shown numbers.
// Depends on: rounding.h.
#include "game/common/rounding.h"

#include <climits>
#include <cmath>

namespace game {

int RoundHalfToEven(float value) {
  if (std::isnan(value)) return 0;
  // Worked out with floor and exact comparisons only, so the rounding mode some library left
  // behind cannot change a shown score. In double, value - floor(value) of a float is exact.
  const double v = value;
  double whole = std::floor(v);
  const double fraction = v - whole;
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  if (whole >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (whole <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(whole);
}

}  // namespace game
