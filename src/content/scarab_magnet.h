// scarab_magnet.h: the golden scarab, a pickup the course lays now and then between two of its
// rows, where every lane is clear. Touching it turns on the magnet for kSeconds: every coin
// within reach ahead, in any lane, flies to the runner, where its contact collects it as any
// coin's does (one gold each). A pulled coin goes back to its place in its group once it is
// picked up or its group is hidden, so the group comes back whole.
// Depends on: obstacle_course.h, tuning.h, engine, game (runner).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/random.h"

namespace content {

class ScarabMagnet : public engine::Component {
 public:
  static inline engine::Ref<ScarabMagnet> instance;
  static constexpr float kSeconds = 10.0f;

  engine::Ref<engine::GameObject> scarab;  // the pickup, hidden until the course has room for it
  bool laysAhead = true;                   // false: only where Lay puts it (tests)

  void OnCreate() override { instance = this; }
  void OnStart() override;
  void OnFrame() override;
  void OnWorldShifted(engine::Vec3 offset) override;

  // Puts the scarab on the track at `at` (tests, and the course's clear places).
  void Lay(engine::Vec3 at);
  // The runner touched the scarab.
  void Take();

  bool active() const { return left_ > 0.0f; }
  float secondsLeft() const { return left_; }
  // Scarabs picked up and coins the magnet brought in, in all (only ever rising).
  std::int32_t taken() const { return taken_; }
  std::int32_t pulledIn() const { return pulledIn_; }

 private:
  struct Pulled {
    engine::Ref<engine::GameObject> coin;
    engine::Vec3 home{0.0f};  // its place in its group
  };
  void LayAhead(float runnerZ);
  void Pull(engine::Vec3 runner, float dt);
  void Release(Pulled& pulled);

  engine::Random random_;
  float left_ = 0.0f;
  float nextAt_ = 0.0f;  // the distance run at which the next scarab is due
  float run_ = 0.0f;     // the distance run, whatever the world shifts
  float lastZ_ = 0.0f;
  bool seenRunner_ = false;
  std::int32_t taken_ = 0, pulledIn_ = 0;
  std::vector<Pulled> pulled_;
};

// Marks the scarab pickup: its contact with the runner turns the magnet on.
class ScarabPickup : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

// Builds the magnet and its hidden scarab under `parent`.
ScarabMagnet& BuildScarabMagnet(engine::GameObject& parent);

}  // namespace content
