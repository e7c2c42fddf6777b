// collectables.cpp: showing every second pickup of the list at start-up.
// Depends on: collectables.h.
#include "game/world/alternatives/collectables.h"

#include <algorithm>
#include <cstddef>

namespace game {

void Collectables::OnStart() {
  // A count beyond the list is a level misconfiguration: it stops at the list's end.
  const std::size_t limit =
      numOfObjects > 0 ? std::min(static_cast<std::size_t>(numOfObjects), collectables.size()) : 0;
  for (std::size_t i = 0; i < limit; i += 2) {
    engine::GameObject* object = collectables[i].get();
    if (object && !object->activeInHierarchy()) object->SetActive(true);
  }
}

}  // namespace game
