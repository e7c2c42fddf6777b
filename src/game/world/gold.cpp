// gold.cpp: the coin marker's one out-of-line member, so its type information lives here.
// Depends on: gold.h.
#include "game/world/gold.h"

namespace game {

Gold::~Gold() = default;

}  // namespace game
