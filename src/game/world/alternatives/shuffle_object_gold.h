// shuffle_object_gold.h: the creating gold spawner. Every few seconds it makes one new copy of
// each coin template, all at its own place, from a list it reshuffles after every copy. Unlike
// the pooled groups, its copies are never hidden or taken away.
//
// No level builds one: the levels place pooled gold (gold_object_pooler.h, objects_manager.h).
// It is kept, with its tests, for a level that wants gold that keeps coming.
// Depends on: engine (component, game object, handle, template), game/common/shuffle.h.
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/template.h"

namespace game {

class ShuffleObjectGold : public engine::Component {
 public:
  static constexpr float kFirstSpawn = 1.0f;
  static constexpr float kSpawnEvery = 3.0f;

  std::vector<engine::TemplatePtr> golds;                     // coin templates
  std::vector<engine::Ref<engine::GameObject>> goldPosition;  // reshuffled, read by nothing

  void OnStart() override;

  void SpawnGold();
  void ShuffleGold(std::vector<engine::TemplatePtr>& GoldShuffle);
  void ShufflePosition(std::vector<engine::Ref<engine::GameObject>>& shufflePosition);
};

}  // namespace game
