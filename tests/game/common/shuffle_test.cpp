// shuffle_test.cpp: the game's shuffle: its draw count, and that it can produce every order
// with equal odds.
// Depends on: game/common/shuffle.h, engine/random.h, GoogleTest.
#include "game/common/shuffle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "engine/random.h"

namespace game {
namespace {

TEST(CommonShuffle, DrawsOneNumberPerElementAndKeepsTheElements) {
  for (int n : {0, 1, 2, 5}) {
    SCOPED_TRACE(n);
    std::vector<int> list;
    for (int i = 0; i < n; ++i) list.push_back(10 * i);
    const std::vector<int> original = list;
    engine::Random random(7);

    Shuffle(list, random);

    EXPECT_EQ(random.draws(), static_cast<std::uint64_t>(n));
    std::vector<int> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, original);
  }
}

TEST(CommonShuffle, SingleElementStaysPut) {
  std::vector<int> list{42};
  engine::Random random(3);
  Shuffle(list, random);
  EXPECT_EQ(list, std::vector<int>{42});
}

// Choosing j from [i + 1, n) would only ever give the two rotations; choosing from [0, n) gives
// all six orders but with odds of 4/27 or 5/27 instead of 1/6. Seeds are fixed, so the bound
// below is a deterministic check, not a flaky one: it sits between the fair share and the
// skewed ones.
TEST(CommonShuffle, EveryOrderOfThreeComesUpEquallyOften) {
  constexpr int kSeeds = 6000;
  std::map<std::vector<int>, int> seen;
  for (int seed = 1; seed <= kSeeds; ++seed) {
    std::vector<int> list{0, 1, 2};
    engine::Random random(static_cast<std::uint64_t>(seed));
    Shuffle(list, random);
    ++seen[list];
  }
  ASSERT_EQ(seen.size(), 6u);
  for (const auto& [order, count] : seen) {
    SCOPED_TRACE(::testing::PrintToString(order));
    EXPECT_NEAR(count, kSeeds / 6, 90);
  }
}

}  // namespace
}  // namespace game
