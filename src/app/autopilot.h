// autopilot.h: a player for headless runs. From the menu it starts runs, closes adverts,
// continues while it has keys and tries again otherwise; in a run it reads the level (where
// each pillar will be when the runner gets there, where the gold lies) and swipes to a lane
// that stays free.
//
// Two skills: human reacts half a second late and now and then misses a dodge; perfect sees
// everything at once and misses only where the track leaves no way through. Its decisions
// depend only on the level and its own seeded random numbers, so a run replays exactly.
// Depends on: engine, game (runner, flow, world), input_script.h, options.h.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "app/input_script.h"
#include "app/options.h"
#include "engine/engine.h"
#include "engine/random.h"

namespace app {

class Autopilot {
 public:
  Autopilot(BotSkill skill, std::uint64_t seed);
  // Appends this frame's input events.
  void Decide(engine::Engine& engine, std::uint64_t frame, std::vector<InputEvent>& out);

 private:
  struct Threat {
    float minZ, maxZ;     // the obstacle's extent along the track
    float halfWidth;      // half its extent across
    float x, vx;          // where it is across, and how fast it moves
    float leftEnd, rightEnd;  // its shuttle's ends, or x for both when it stands still
  };
  void Swipe(std::uint64_t frame, engine::Vec2 direction, std::vector<InputEvent>& out);
  void Click(std::uint64_t frame, const engine::GameObject* widget, std::vector<InputEvent>& out);
  std::vector<Threat> ReadThreats(engine::Engine& engine);
  bool LaneFree(int lane, const std::vector<Threat>& threats, float runnerZ, float speed) const;
  int ChooseLane(engine::Engine& engine, int lane, const std::vector<Threat>& threats, float z,
                 float speed) const;
  void Run(engine::Engine& engine, std::uint64_t frame, std::vector<InputEvent>& out);

  BotSkill skill_;
  engine::Random random_;
  std::vector<InputEvent> pending_;  // the rest of a swipe or click in progress
  std::uint64_t busyUntil_ = 0;      // no new decision before this frame
  std::uint64_t actAt_ = 0;          // a decided lane change waits for the reaction time
  int plannedLane_ = -1;
  std::map<std::uint32_t, float> lastX_;  // pillars' last x, to tell their direction
};

}  // namespace app
