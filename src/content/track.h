// track.h: the endless track: recycled track pieces (floor, recycle volume, checkpoint, some
// with a tunnel), the scenery strips beside it with their vanish list, and the scrolling
// backdrops.
// Depends on: engine, game (world).
#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/template.h"
#include "game/world/environment_system_pooling.h"
#include "game/world/scene.h"

namespace content {

// The track piece templates; each piece's floor lies at x = 0, y = 0 from its own z on.
std::vector<engine::TemplatePtr> TrackPieces();

// Hands the scenery pool's copies to the vanish list once the pool has made them: the copies
// only exist after the pool's start-up, so this sits after the pool on the pool's object.
class SceneryVanishList : public engine::Component {
 public:
  engine::Ref<game::EnvironmentSystemPooling> pool;
  engine::Ref<game::Scene> scene;

  void OnStart() override;
};

// The track manager, the scenery pool and spawner, the vanish list and the backdrops, all
// under `parent`.
void BuildTrack(engine::GameObject& parent);

}  // namespace content
