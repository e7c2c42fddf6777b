// gold_object_pooler.cpp: filling and handing out the gold-group pool.
// Depends on: gold_object_pooler.h, engine/engine.h, game/common/pool.h, game/common/shuffle.h.
#include "game/world/gold_object_pooler.h"

#include <cstddef>

#include "engine/engine.h"
#include "game/common/pool.h"
#include "game/common/shuffle.h"

namespace game {

void GoldObjectPooler::OnCreate() { SharedInstance = this; }

void GoldObjectPooler::OnStart() {
  pooledObjects.clear();
  // A goldIndex outside the list is a level misconfiguration: the pool stays empty (and the
  // gold spawner simply finds nothing) rather than reading past the list.
  if (goldIndex < 0 || static_cast<std::size_t>(goldIndex) >= objectToPool.size()) return;

  for (std::int32_t i = 0; i < amountToPool; ++i) {
    // Held by value: the shuffle below moves the list's entries about.
    const engine::TemplatePtr source = objectToPool[static_cast<std::size_t>(goldIndex)];
    if (source) {
      engine::GameObject& copy = engine().InstantiateHidden(*source);
      pooledObjects.emplace_back(copy);
      copy.SetParent(&gameObject(), true);
    }
    // An empty slot makes no copy but still shuffles, so the draws stay one list's worth per
    // copy asked for, as a seed's recorded run expects.
    ShuffleGold(objectToPool);
  }
}

engine::GameObject* GoldObjectPooler::GetPooledObject() const { return FirstInactive(pooledObjects); }

void GoldObjectPooler::ShuffleGold(std::vector<engine::TemplatePtr>& GoldShuffle) {
  Shuffle(GoldShuffle, engine().random());
}

}  // namespace game
