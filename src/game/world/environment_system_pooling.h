// environment_system_pooling.h: the pool of track pieces that the timed spawner shows ahead of
// the runner. All copies are made at start-up, hidden, under the pool's own object; during play
// a piece is only shown and moved, never created. A hidden piece is free again, and the oldest
// free one goes out first.
// Depends on: engine (component, game object, handle, template), game/common/pool.h.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/template.h"

namespace game {

class EnvironmentSystemPooling : public engine::Component {
 public:
  static inline engine::Ref<EnvironmentSystemPooling> SharedInstance;

  std::vector<engine::Ref<engine::GameObject>> pooledObjects;  // run-time, creation order
  engine::TemplatePtr objectToPool;
  std::int32_t amountToPool = 0;

  void OnCreate() override;
  void OnStart() override;

  // The first copy, in creation order, that is not active in the scene; nullptr when all are
  // out. The caller shows it: the pool itself never hides a piece again.
  engine::GameObject* GetPooledObject() const;
};

}  // namespace game
