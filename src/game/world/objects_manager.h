// objects_manager.h: the timed gold spawner. On a repeating timer it takes a free gold group
// from the pool and shows it on one of the spawn points, a little further along the track each
// time; gold groups that meet an "InsidePlayer" body push later placements further still.
//
// It looks the runner (the object tagged "Player") up once, when it is created: a level whose
// runner is made later gets no gold at all.
//
// The line moves on by its fixed steps per call, not by the distance run, so a line a little
// faster than the runner creeps ahead: about 20 units an hour at the top speed, and after a few
// hours every pooled group lay ahead and placements found the pool empty. As the world shift
// keeps the track's line near the origin, each call first holds zPos within kMaxLead of the
// runner; below that the steps and the forward jumps are as they always were.
// Depends on: engine (component, game object, handle, math), game/world/gold_object_pooler.h.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace game {

class ObjectsManager : public engine::Component {
 public:
  static constexpr float kZStep = 0.6f;  // per spawn point, per placement call
  // The most zPos runs ahead of the runner when a call starts: about 35 s of running at the top
  // speed, 28 groups of 5.4, which a pool of 40 covers with room for the groups shown again.
  // In the first hour of a run the line comes about this far ahead anyway.
  static constexpr float kMaxLead = 150.0f;

  static inline engine::Ref<ObjectsManager> instance;

  std::vector<engine::Ref<engine::GameObject>> objectsPosition;  // spawn points: x and y
  float startSpawn = 0.0f;                                       // seconds before the first placement
  float spawnEverySec = 0.0f;                                    // seconds between placements; must be positive
  std::int32_t amountOfGold = 0;                                 // read by nothing
  engine::Ref<engine::GameObject> player;                        // run-time: found on creation or never
  float zPos = 0.0f;
  engine::Vec3 randomPos{0.0f};  // run-time: where the last call placed, or would have

  void OnCreate() override;
  void OnStart() override;
  void OnWorldShifted(engine::Vec3 offset) override;

  // One placement: moves zPos on and shows the pool's first free group, if any, at randomPos.
  void PoolingGolds();
};

}  // namespace game
