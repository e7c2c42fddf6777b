// shuffle.h: the in-place shuffle every random arrangement in the game goes through (patterns,
// lanes, rewards), so that one seed always gives the same run.
// Depends on: engine/random.h.
#pragma once

#include <algorithm>
#include <vector>

#include "engine/random.h"

namespace game {

// Each position i takes a uniformly chosen element from i onwards, itself included, which makes
// every order equally likely. Exactly one draw per element, even the last (whose only choice is
// itself): replays and recorded seeds rely on the draw count staying n.
template <class T>
void Shuffle(std::vector<T>& list, engine::Random& random) {
  const int n = static_cast<int>(list.size());
  for (int i = 0; i < n; ++i) {
    const int j = random.Range(i, n);
    // iter_swap rather than swap so that vector<bool>'s proxy elements work too.
    if (j != i) std::iter_swap(list.begin() + i, list.begin() + j);
  }
}

}  // namespace game
