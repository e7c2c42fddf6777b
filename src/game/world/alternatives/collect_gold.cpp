// collect_gold.cpp: the marker's one out-of-line member, so its type information lives here.
// Depends on: collect_gold.h.
#include "game/world/alternatives/collect_gold.h"

namespace game {

CollectGold::~CollectGold() = default;

}  // namespace game
