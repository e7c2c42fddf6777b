// environment_manager.cpp: the start-up layout and the recycle line.
// Depends on: environment_manager.h, engine/engine.h, game/common/shuffle.h.
#include "game/world/environment_manager.h"

#include <cmath>
#include <cstddef>

#include "engine/engine.h"
#include "engine/math.h"
#include "game/common/shuffle.h"

namespace game {

void EnvironmentManager::OnStart() {
  // The list is reshuffled after every copy, so each copy after the first comes from whichever
  // template the shuffle put at its slot: a template may be laid out twice and another not at
  // all. The loop reads the size each time round, as the shuffle never changes it.
  for (std::size_t i = 0; i < environment.size(); ++i) {
    // Held by value: the shuffle below moves the list's entries about.
    const engine::TemplatePtr source = environment[i];
    if (source) {
      const float z = kLayoutSpacing * static_cast<float>(i);
      engine().Instantiate(*source, engine::Vec3(kTrackX, kTrackY, z), engine::Identity());
    }
    // An empty slot lays out nothing but still takes its place in the recycle line and its
    // shuffle, so the line and a seed's draws stay those of the configured list.
    zPostion += kRecycleSpacing;
    ShuffleEnvironment(environment);
  }
}

void EnvironmentManager::RecycleEnvironment(engine::GameObject& environment) {
  environment.transform().SetPosition(engine::Vec3(kTrackX, kTrackY, static_cast<float>(zPostion)));
  zPostion += kRecycleSpacing;
  if (zPostion >= kRebaseLine) engine().ShiftWorld(engine::Vec3(0.0f, 0.0f, -static_cast<float>(kRebaseBy)));
}

void EnvironmentManager::OnWorldShifted(engine::Vec3 offset) {
  zPostion += static_cast<std::int32_t>(std::lround(offset.z));
}

void EnvironmentManager::ShuffleEnvironment(std::vector<engine::TemplatePtr>& enironmentShuffle) {
  Shuffle(enironmentShuffle, engine().random());
}

}  // namespace game
