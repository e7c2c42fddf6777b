// environment_system.cpp: the spawn rounds of the timed track spawner.
// Depends on: environment_system.h, environment_system_pooling.h, engine/engine.h.
#include "game/world/environment_system.h"

#include <cstddef>

#include "engine/engine.h"
#include "game/world/environment_system_pooling.h"

namespace game {

void EnvironmentSystem::OnCreate() {
  instance = this;
  player = engine().FindByTag("Player");
  scene = engine().FindComponent<Scene>();
}

void EnvironmentSystem::OnStart() {
  // Never cancelled: the track keeps coming for as long as the level lives.
  CallRepeating("SpawningEnvironment", startSpawn, spawnEverySec, &EnvironmentSystem::SpawningEnvironment);
}

void EnvironmentSystem::OnWorldShifted(engine::Vec3 offset) {
  zPos += offset.z;
  randomPos += offset;
}

void EnvironmentSystem::SpawningEnvironment() {
  const int n = static_cast<int>(environmentPosition.size());
  // The point is chosen before the pool is asked, so a round draws the same whether or not a
  // piece is free.
  const int k = engine().random().Range(0, n);
  if (n > 0) {
    // A spawn point that has gone from the level counts as none: the previous placement stays.
    if (const engine::GameObject* point = environmentPosition[static_cast<std::size_t>(k)].get()) {
      const engine::Vec3 at = point->transform().position();
      randomPos = engine::Vec3(at.x, at.y, zPos);
    }
  }

  EnvironmentSystemPooling* pool = EnvironmentSystemPooling::SharedInstance.get();
  if (!pool) return;  // a level without a pool simply gets no spawned track
  engine::GameObject* piece = pool->GetPooledObject();
  if (!piece) return;  // exhausted: zPos waits for the next piece that is free
  zPos += kSpawnSpacing;
  piece->SetActive(true);
  piece->transform().SetPosition(randomPos);
}

}  // namespace game
