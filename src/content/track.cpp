// track.cpp: track pieces, scenery and backdrops.
//
// The track manager stands every piece at (168, -67.8, z), a place inherited from the track
// models. Each piece's children are therefore built 168 to the left and 67.8 up of the piece's
// origin, which brings the floor to x = 0, y = 0 in the world.
// Depends on: track.h, tuning.h, engine, physics, game (world, runner).
#include "content/track.h"

#include <string>

#include "content/tuning.h"
#include "engine/engine.h"
#include "game/runner/check_player.h"
#include "game/world/environment.h"
#include "game/world/environment_manager.h"
#include "game/world/environment_moving.h"
#include "game/world/environment_repeating.h"
#include "game/world/environment_system.h"
#include "physics/colliders.h"

namespace content {

namespace {

namespace t = tuning;
using engine::GameObject;
using engine::Vec3;

// The piece-local place of a world point on the track line.
Vec3 OnTrack(float x, float y, float z) {
  return Vec3(x - game::EnvironmentManager::kTrackX, y - game::EnvironmentManager::kTrackY, z);
}

physics::BoxCollider& Box(GameObject& object, Vec3 size, Vec3 center, bool trigger) {
  auto& box = object.AddComponent<physics::BoxCollider>();
  box.size = size;
  box.center = center;
  box.isTrigger = trigger;
  return box;
}

enum class PieceKind { OpenDesert, Tunnel, TempleRuins };

void BuildPiece(GameObject& root, PieceKind kind) {
  const float middle = t::kFloorLength * 0.5f - t::kFloorBehind;

  GameObject& floor = root.AddChild("Floor");
  floor.transform().SetLocalPosition(OnTrack(0.0f, -t::kFloorThickness * 0.5f, middle));
  Box(floor, Vec3(t::kFloorWidth, t::kFloorThickness, t::kFloorLength), Vec3(0.0f), false);

  // The recycle volume: the runner is inside it for the whole floor, however high it jumps, and
  // leaves at its end.
  GameObject& recycle = root.AddChild("Environment");
  recycle.transform().SetLocalPosition(OnTrack(0.0f, t::kRecycleVolumeHeight * 0.5f, middle));
  Box(recycle, Vec3(t::kFloorWidth, t::kRecycleVolumeHeight, t::kFloorLength), Vec3(0.0f), true);
  recycle.AddComponent<game::Environment>();

  GameObject& checkpoint = root.AddChild("Checkpoint");
  checkpoint.transform().SetLocalPosition(OnTrack(0.0f, t::kRecycleVolumeHeight * 0.5f, t::kCheckpointZ));
  Box(checkpoint, Vec3(t::kFloorWidth, t::kRecycleVolumeHeight, 0.5f), Vec3(0.0f), true);
  checkpoint.AddComponent<game::CheckPlayer>();

  // Looks only: the renderer draws them, nothing collides with them.
  const float side = t::kFloorWidth * 0.5f + 0.5f;
  switch (kind) {
    case PieceKind::OpenDesert:
      for (int i = 0; i < 4; ++i)
        root.AddChild("Sand Dune")
            .transform()
            .SetLocalPosition(OnTrack(i % 2 ? side + 3.0f : -side - 3.0f, 0.0f, 50.0f * static_cast<float>(i)));
      break;
    case PieceKind::Tunnel: {
      GameObject& tunnel = root.AddChild("Tunnel");
      tunnel.tag = "Tunnel";
      tunnel.transform().SetLocalPosition(
          OnTrack(0.0f, t::kTunnelHeight * 0.5f, t::kTunnelZ + t::kTunnelLength * 0.5f));
      Box(tunnel, Vec3(t::kFloorWidth, t::kTunnelHeight, t::kTunnelLength), Vec3(0.0f), true);
      tunnel.AddChild("Tunnel Vault");
      break;
    }
    case PieceKind::TempleRuins:
      for (int i = 0; i < 6; ++i) {
        root.AddChild("Broken Column")
            .transform()
            .SetLocalPosition(OnTrack(-side, 0.0f, 30.0f * static_cast<float>(i)));
        root.AddChild("Broken Column")
            .transform()
            .SetLocalPosition(OnTrack(side, 0.0f, 30.0f * static_cast<float>(i) + 15.0f));
      }
      break;
  }
}

engine::TemplatePtr SceneryStrip() {
  return engine::MakeTemplate("Scenery Strip", [](GameObject& root) {
    // Obelisks and palms both sides of the way, along the strip's length.
    for (float z = 0.0f; z < t::kSceneryStripLength; z += 25.0f) {
      root.AddChild("Obelisk").transform().SetLocalPosition(Vec3(-t::kSceneryOffsetX, 0.0f, z));
      root.AddChild("Palm Tree").transform().SetLocalPosition(Vec3(t::kSceneryOffsetX, 0.0f, z + 12.0f));
    }
  });
}

void Backdrop(GameObject& parent, const std::string& name, float x) {
  GameObject& dunes = parent.AddChild(name);
  dunes.transform().SetPosition(Vec3(x, t::kBackdropHeight, t::kBackdropDistance));
  // The box only measures the loop; as a trigger far off the track it pairs with nothing.
  Box(dunes, Vec3(10.0f, 10.0f, t::kBackdropLoopBox), Vec3(0.0f), true);
  dunes.AddComponent<game::EnvironmentMoving>().speed = t::kBackdropSpeed;
  dunes.AddComponent<game::EnvironmentRepeating>();
}

}  // namespace

std::vector<engine::TemplatePtr> TrackPieces() {
  return {
      engine::MakeTemplate("Track Open Desert", [](GameObject& root) { BuildPiece(root, PieceKind::OpenDesert); }),
      engine::MakeTemplate("Track Tunnel", [](GameObject& root) { BuildPiece(root, PieceKind::Tunnel); }),
      engine::MakeTemplate("Track Temple Ruins", [](GameObject& root) { BuildPiece(root, PieceKind::TempleRuins); }),
  };
}

void SceneryVanishList::OnStart() {
  if (!pool || !scene) return;
  for (const engine::Ref<GameObject>& strip : pool->pooledObjects) scene->scenes.push_back(strip);
}

void BuildTrack(GameObject& parent) {
  GameObject& track = parent.AddChild("Track Manager");
  auto& manager = track.AddComponent<game::EnvironmentManager>();
  manager.environment = TrackPieces();
  manager.zPostion = t::kRecycleLineStart;

  // The vanish list first: checkpoints find it when the pieces are laid out.
  GameObject& scenery = parent.AddChild("Scenery");
  auto& scene = scenery.AddComponent<game::Scene>();
  auto& pool = scenery.AddComponent<game::EnvironmentSystemPooling>();
  pool.objectToPool = SceneryStrip();
  pool.amountToPool = t::kSceneryPoolSize;
  auto& list = scenery.AddComponent<SceneryVanishList>();
  list.pool = pool;
  list.scene = scene;

  GameObject& point = parent.AddChild("Scenery Spawn Point");
  auto& spawner = parent.AddChild("Scenery Spawner").AddComponent<game::EnvironmentSystem>();
  spawner.startSpawn = t::kScenerySpawnFirst;
  spawner.spawnEverySec = t::kScenerySpawnEvery;
  spawner.environmentPosition.emplace_back(point);

  GameObject& backdrops = parent.AddChild("Backdrops");
  Backdrop(backdrops, "Distant Dunes West", -t::kBackdropDistance);
  Backdrop(backdrops, "Distant Dunes East", t::kBackdropDistance);
}

}  // namespace content
