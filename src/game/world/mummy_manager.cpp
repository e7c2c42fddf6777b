// mummy_manager.cpp: the mummy's delayed creation.
// Depends on: mummy_manager.h, engine/engine.h.
#include "game/world/mummy_manager.h"

#include "engine/engine.h"

namespace game {

engine::Routine MummyManager::StartMoving() {
  co_await engine::WaitSeconds{kCreationDelay};
  // A level without a template simply runs without a chaser.
  if (mummy) engine().Instantiate(*mummy, transform().position(), engine::Identity());
}

}  // namespace game
