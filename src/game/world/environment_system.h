// environment_system.h: the timed track spawner. On a repeating timed call it takes a free
// piece from the track pool and shows it at a random spawn point's x and y, each piece 153.4
// further along z than the last one shown; a round that finds the pool exhausted does nothing,
// so the spacing carries on without a gap once a piece is free again.
// Depends on: engine (component, game object, handle, math), world (EnvironmentSystemPooling,
// Scene).
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "game/world/scene.h"

namespace game {

class EnvironmentSystem : public engine::Component {
 public:
  static constexpr float kSpawnSpacing = 153.4f;

  static inline engine::Ref<EnvironmentSystem> instance;

  float zPos = 0.0f;  // z of the next piece shown; grows as pieces go out
  float startSpawn = 0.0f;
  float spawnEverySec = 0.0f;  // must be positive: the timed call refuses anything else
  std::vector<engine::Ref<engine::GameObject>> environmentPosition;  // spawn points (x, y)

  void OnCreate() override;
  void OnStart() override;
  void OnWorldShifted(engine::Vec3 offset) override;

  // One spawn round; only its own repeating timed call calls it.
  void SpawningEnvironment();

 private:
  engine::Vec3 randomPos{0.0f};  // the last round's placement, kept when no point is usable
  engine::Ref<engine::GameObject> player;
  engine::Ref<Scene> scene;
};

}  // namespace game
