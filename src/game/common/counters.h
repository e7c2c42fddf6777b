// counters.h: changing the store's gold and key counts, and showing them. The save file keeps
// them as 32-bit signed integers, and a save may already hold the largest one (another build,
// a hand-edited file): a pickup, a reward or a price then stops at the limit instead of
// wrapping into a negative count, which C++ would not even promise.
// Depends on: engine (widgets), the standard library.
#pragma once

#include <cstdint>
#include <limits>

#include "engine/widgets.h"

namespace game {

// Adds `amount` to `count`, held within the 32-bit range.
inline void AddToCount(std::int32_t& count, std::int64_t amount) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int32_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int32_t>::min();
  // The ends are tested before adding, so that no amount overflows the wide sum either.
  if (amount > 0 && count > kMax - amount) count = static_cast<std::int32_t>(kMax);
  else if (amount < 0 && count < kMin - amount) count = static_cast<std::int32_t>(kMin);
  else count = static_cast<std::int32_t>(count + amount);
}

// Shows `count` in decimal after `prefix`, when the label does not show exactly that already.
// Called every frame, so that a label follows the store from the frame after any part of the
// game changed it.
void ShowCount(engine::Text* label, std::int32_t count, const char* prefix = "");

}  // namespace game
