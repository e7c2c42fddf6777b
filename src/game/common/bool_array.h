// bool_array.h: the owned-flag arrays (characters, dances). The data store, its saved record and
// the menus that show the flags all hold the same shared array, so that after a load every one
// of them sees the same entries.
// Depends on: nothing but the standard library.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace game {

using BoolArray = std::shared_ptr<std::vector<bool>>;

inline BoolArray MakeBoolArray(std::size_t count) { return std::make_shared<std::vector<bool>>(count, false); }

}  // namespace game
