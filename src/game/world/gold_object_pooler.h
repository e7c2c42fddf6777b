// gold_object_pooler.h: the pool of gold groups. At start-up it makes all its copies, hidden,
// as children of its own object; during play groups are only shown, hidden and moved. A hidden
// copy is free, and the oldest free one goes out first. The copies are a random mix of the
// configured layouts: the template list is shuffled after each copy.
// Depends on: engine (component, game object, handle, template), game/common/pool.h,
// game/common/shuffle.h.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/template.h"

namespace game {

class GoldObjectPooler : public engine::Component {
 public:
  static inline engine::Ref<GoldObjectPooler> SharedInstance;

  std::vector<engine::Ref<engine::GameObject>> pooledObjects;  // run-time, creation order
  std::vector<engine::TemplatePtr> objectToPool;
  std::int32_t amountToPool = 0;
  std::int32_t goldIndex = 0;  // every copy is made from the template at this position

  void OnCreate() override;
  void OnStart() override;

  // The first copy, in creation order, that is not active in the scene; nullptr when all are
  // in use. The caller shows it; the pool never hides a copy again.
  engine::GameObject* GetPooledObject() const;
  void ShuffleGold(std::vector<engine::TemplatePtr>& GoldShuffle);
};

}  // namespace game
