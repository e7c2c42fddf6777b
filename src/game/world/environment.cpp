// environment.cpp: the leave routine and the reset of a track piece that has run too far.
// Depends on: environment.h, engine/engine.h.
#include "game/world/environment.h"

#include <utility>

#include "engine/engine.h"
#include "engine/math.h"

namespace game {

void Environment::OnEnable() {
  // Looked up on every show: a pooled piece may first wake before or after the manager does,
  // and a level may be built in either order.
  environmentManager = engine().FindComponent<EnvironmentManager>();
}

void Environment::OnFrame() {
  engine::GameObject* piece = gameObject().parent();
  if (!piece) return;  // not on a track piece: there is nothing to put back
  const float z = piece->transform().position().z;
  if (z < kResetThreshold) return;
  // A piece the recycle line has put in place (the line has moved past it) stays: the line
  // hands out 1000, 1200, ... in a long run, and putting those back to 200 would end the
  // ground under the runner. Only a stray piece beyond the line goes back.
  if (const EnvironmentManager* manager = environmentManager.get())
    if (z < static_cast<float>(manager->zPostion)) return;
  Log("Environment RESET!");
  piece->transform().SetPosition(engine::Vec3(EnvironmentManager::kTrackX, EnvironmentManager::kTrackY, kResetZ));
}

void Environment::OnTriggerExit(engine::Collider& other) { StartRoutine(RecycleAfterLeaving(other.gameObject().tag)); }

engine::Routine Environment::RecycleAfterLeaving(std::string tag) {
  if (tag != "Player") co_return;
  co_await engine::WaitSeconds{kRecycleDelay};
  // Without a manager in the level (or a piece above this volume) the piece stays where it is,
  // and nothing claims it was recycled.
  EnvironmentManager* manager = environmentManager.get();
  engine::GameObject* piece = gameObject().parent();
  if (!manager || !piece) co_return;
  manager->RecycleEnvironment(*piece);
  Log("Recycling is On");
}

}  // namespace game
