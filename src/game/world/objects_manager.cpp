// objects_manager.cpp: placing pooled gold groups along the track.
// Depends on: objects_manager.h, engine/engine.h, game/world/gold_object_pooler.h.
#include "game/world/objects_manager.h"

#include <algorithm>
#include <cstddef>

#include "engine/engine.h"
#include "game/world/gold_object_pooler.h"

namespace game {

void ObjectsManager::OnCreate() {
  instance = this;
  player = engine().FindByTag("Player");
}

void ObjectsManager::OnStart() {
  // Without a runner there is nothing to lay gold ahead of. A non-positive interval is refused
  // by the engine (with a diagnostic), which likewise leaves the level without gold.
  if (!player) return;
  CallRepeating("PoolingGolds", startSpawn, spawnEverySec, &ObjectsManager::PoolingGolds);
}

void ObjectsManager::OnWorldShifted(engine::Vec3 offset) {
  zPos += offset.z;
  randomPos += offset;
}

void ObjectsManager::PoolingGolds() {
  if (const engine::GameObject* runner = player.get())
    zPos = std::min(zPos, runner->transform().position().z + kMaxLead);
  const int n = static_cast<int>(objectsPosition.size());
  // With no spawn points this draws nothing and the loop below never runs: zPos stays and the
  // group goes wherever the last call put randomPos.
  const int k = engine().random().Range(0, n);
  // Every pass reads the same point; the passes are there to move z on by one step per spawn
  // point, so placements are spaced by the width of the pattern they choose from.
  for (int i = 0; i < n; ++i) {
    if (engine::GameObject* point = objectsPosition[static_cast<std::size_t>(k)].get()) {
      const engine::Vec3 p = point->transform().position();
      randomPos = engine::Vec3(p.x, p.y, zPos);
    } else {
      randomPos.z = zPos;  // a spawn point gone from the level: keep the last lane and height
    }
    zPos += kZStep;
  }

  GoldObjectPooler* pool = GoldObjectPooler::SharedInstance.get();
  if (!pool) return;  // no pool in the level: the z still moved on, as with an exhausted pool
  if (engine::GameObject* group = pool->GetPooledObject()) {
    group->SetActive(true);
    group->transform().SetPosition(randomPos);
  }
}

}  // namespace game
