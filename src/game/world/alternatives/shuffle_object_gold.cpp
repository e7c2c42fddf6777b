// shuffle_object_gold.cpp: making coin copies on a timer.
// Depends on: shuffle_object_gold.h, engine/engine.h, game/common/shuffle.h.
#include "game/world/alternatives/shuffle_object_gold.h"

#include <cstddef>

#include "engine/engine.h"
#include "game/common/shuffle.h"

namespace game {

void ShuffleObjectGold::OnStart() {
  CallRepeating("SpawnGold", kFirstSpawn, kSpawnEvery, &ShuffleObjectGold::SpawnGold);
}

void ShuffleObjectGold::SpawnGold() {
  for (std::size_t i = 0; i < golds.size(); ++i) {
    // Held by value: the shuffle below moves the list's entries about.
    const engine::TemplatePtr source = golds[i];
    if (source) engine().Instantiate(*source, transform().position(), transform().rotation());
    // An empty slot makes nothing but still shuffles, so a seed draws the same numbers
    // whatever the list holds.
    ShuffleGold(golds);
    ShufflePosition(goldPosition);
  }
}

void ShuffleObjectGold::ShuffleGold(std::vector<engine::TemplatePtr>& GoldShuffle) {
  Shuffle(GoldShuffle, engine().random());
}

void ShuffleObjectGold::ShufflePosition(std::vector<engine::Ref<engine::GameObject>>& shufflePosition) {
  Shuffle(shufflePosition, engine().random());
}

}  // namespace game
