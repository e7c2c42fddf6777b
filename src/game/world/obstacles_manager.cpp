// obstacles_manager.cpp: placing the pillars.
// Depends on: obstacles_manager.h, engine/engine.h, game/common/shuffle.h.
#include "game/world/obstacles_manager.h"

#include <cstddef>

#include "engine/engine.h"
#include "game/common/shuffle.h"

namespace game {

void ObstaclesManager::PillarsFunctions() {
  const engine::Quat standing = engine::EulerDegrees({kPillarTiltDegrees, 0.0f, 0.0f});
  for (std::size_t i = 0; i < pillars.size(); ++i) {
    // A level with fewer positions than templates gets a pillar at every position it has and
    // no more; reading past the list would place a pillar nowhere in particular.
    if (i >= pillarsPositions.size()) break;
    // Held by value: the shuffle below moves the list's entries about.
    const engine::TemplatePtr source = pillars[i];
    const engine::GameObject* place = pillarsPositions[i].get();
    // An empty template slot or a position object that is gone leaves a gap in the track, but
    // the shuffle still runs, so the remaining positions draw as they would have.
    if (source && place) engine().Instantiate(*source, place->transform().position(), standing);
    ShufflePillars(pillars);
  }
}

void ObstaclesManager::ShufflePillars(std::vector<engine::TemplatePtr>& pillarsShuffle) {
  Shuffle(pillarsShuffle, engine().random());
}

}  // namespace game
