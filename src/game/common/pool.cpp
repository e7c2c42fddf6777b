// pool.cpp: the pooled-copy reuse rule.
// Depends on: pool.h.
#include "game/common/pool.h"

namespace game {

engine::GameObject* FirstInactive(const std::vector<engine::Ref<engine::GameObject>>& pooled) {
  for (const engine::Ref<engine::GameObject>& entry : pooled) {
    engine::GameObject* object = entry.get();
    if (!object || object->IsDestroyPending()) continue;
    if (!object->activeInHierarchy()) return object;
  }
  return nullptr;
}

}  // namespace game
