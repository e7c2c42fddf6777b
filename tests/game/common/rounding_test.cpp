// rounding_test.cpp: shown-number rounding: halves to even, on both sides of zero, whatever
// rounding mode the process was left in.
// Depends on: game/common/rounding.h, GoogleTest, <cfenv>.
#include "game/common/rounding.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <climits>
#include <limits>
#include <vector>

namespace game {
namespace {

struct Case {
  float value;
  int expected;
};

const std::vector<Case>& Cases() {
  static const std::vector<Case> cases{
      {0.0f, 0},
      {-0.0f, 0},
      {0.5f, 0},
      {-0.5f, 0},
      {1.5f, 2},
      {-1.5f, -2},
      {2.5f, 2},
      {-2.5f, -2},
      {3.5f, 4},
      {1.4f, 1},
      {1.6f, 2},
      {-2.6f, -3},
      {0.49999997f, 0},
      {2.4999998f, 2},
      {1000000.5f, 1000000},
      {1000001.5f, 1000002},
      {16777216.0f, 16777216},
      {3e9f, INT_MAX},
      {-3e9f, INT_MIN},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  return cases;
}

void ExpectAllCases() {
  for (const Case& c : Cases()) EXPECT_EQ(RoundHalfToEven(c.value), c.expected) << "value " << c.value;
}

TEST(CommonRounding, HalvesGoToTheEvenNeighbour) { ExpectAllCases(); }

// Some audio and graphics libraries change the rounding mode and do not put it back; a score
// must not move by one because of that.
TEST(CommonRounding, IgnoresTheRoundingMode) {
  // Put back even when an assertion leaves early: later tests in this process must not inherit
  // the mode.
  struct RestoreMode {
    int saved = std::fegetround();
    ~RestoreMode() { std::fesetround(saved); }
  } restore;
  for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    ASSERT_EQ(std::fesetround(mode), 0);
    SCOPED_TRACE(::testing::Message() << "mode " << mode);
    ExpectAllCases();
  }
}

}  // namespace
}  // namespace game
