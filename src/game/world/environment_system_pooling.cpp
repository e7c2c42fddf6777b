// environment_system_pooling.cpp: filling and handing out the track-piece pool.
// Depends on: environment_system_pooling.h, engine/engine.h, game/common/pool.h.
#include "game/world/environment_system_pooling.h"

#include "engine/engine.h"
#include "game/common/pool.h"

namespace game {

void EnvironmentSystemPooling::OnCreate() { SharedInstance = this; }

void EnvironmentSystemPooling::OnStart() {
  pooledObjects.clear();
  // A level without a track template gets an empty pool: every spawn round then finds nothing,
  // which is how an exhausted pool behaves anyway.
  if (!objectToPool) return;
  for (std::int32_t i = 0; i < amountToPool; ++i) {
    // Made hidden, so a piece's components wake only when the spawner first shows it.
    engine::GameObject& copy = engine().InstantiateHidden(*objectToPool);
    pooledObjects.emplace_back(copy);
    copy.SetParent(&gameObject(), true);
  }
}

engine::GameObject* EnvironmentSystemPooling::GetPooledObject() const { return FirstInactive(pooledObjects); }

}  // namespace game
