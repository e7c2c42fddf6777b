// levels.cpp: the game's level table.
// Depends on: levels.h, gameplay_level.h, menu_level.h.
#include "content/levels.h"

#include "content/gameplay_level.h"
#include "content/menu_level.h"

namespace content {

void RegisterLevels(engine::Engine& engine) {
  engine.RegisterLevel(kMenuLevel, BuildMenuLevel);
  engine.RegisterLevel(kGameplayLevel, BuildGameplayLevel);
}

}  // namespace content
