// autopilot.h: a player for headless runs. From the menu it starts runs, closes adverts,
// continues while it has keys and tries again otherwise; in a run it reads the level (where
// each pillar will be when the runner gets there, which obstacles are low enough to jump and
// which high enough to roll under, from their volumes and the runner's own body, and where the
// gold lies), swipes to a lane that stays free, and jumps or rolls in time.
//
// Two skills: human reacts half a second late to what it must dodge, times its jumps and rolls
// only roughly, and now and then is caught out; perfect sees everything at once and misses only
// where the track leaves no way through. Its decisions depend only on the level and its own
// seeded random numbers, so a run replays exactly.
//
// And a third that is no player at all: the jumper swipes up on a timer and does nothing else,
// which is how flying over the course by stacked jumps is tried.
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
  // `jumpEvery`: the jumper's seconds between swipes up, or 0 for 0.2 to 0.5 at random.
  Autopilot(BotSkill skill, std::uint64_t seed, double jumpEvery = 0.5);
  // Appends this frame's input events.
  void Decide(engine::Engine& engine, std::uint64_t frame, std::vector<InputEvent>& out);

 private:
  enum class Answer { Lane, Jump, Roll };  // what gets the runner past it in its own lane
  struct Threat {
    float minZ, maxZ;         // the obstacle's extent along the track
    float halfWidth;          // half its extent across
    float x, vx;              // where it is across, and how fast it moves
    float leftEnd, rightEnd;  // its shuttle's ends, or x for both when it stands still
    Answer answer;
    std::uint32_t slot;  // the obstacle's handle, to keep one timing per obstacle and place
  };
  struct Body {  // the runner's own measures, standing
    float feet, height, radius, apex, airSeconds;
  };
  void Swipe(std::uint64_t frame, engine::Vec2 direction, std::vector<InputEvent>& out);
  void Click(std::uint64_t frame, const engine::GameObject* widget, std::vector<InputEvent>& out);
  std::vector<Threat> ReadThreats(engine::Engine& engine, const Body& body);
  // No obstacle in `lane` for `ahead` seconds of running that the runner could not pass there.
  bool LaneFree(int lane, int current, const std::vector<Threat>& threats, float runnerZ, float speed,
                float ahead) const;
  int ChooseLane(engine::Engine& engine, int lane, const std::vector<Threat>& threats, float z, float speed) const;
  // Nothing that must be dodged stands beside the way from `fromX` to `lane` while the body
  // crosses it, `frameSeconds` a frame.
  bool CrossingClear(float fromX, int lane, const std::vector<Threat>& threats, float z, float speed,
                     float frameSeconds) const;
  // Jumps or rolls for the next low or high obstacle in the lane, when its moment comes.
  bool JumpOrRoll(const std::vector<Threat>& threats, int lane, float z, float speed, bool onGround,
                  std::uint64_t frame, std::vector<InputEvent>& out);
  float Lateness(const Threat& threat);
  void Run(engine::Engine& engine, std::uint64_t frame, std::vector<InputEvent>& out);
  void JumpOnTimer(engine::Engine& engine, std::uint64_t frame, std::vector<InputEvent>& out);

  BotSkill skill_;
  double jumpEvery_;
  double nextJumpAt_ = 0.0;  // game time
  engine::Random random_;
  std::vector<InputEvent> pending_;  // the rest of a swipe or click in progress
  std::uint64_t busyUntil_ = 0;      // no new decision before this frame
  std::uint64_t actAt_ = 0;          // a decided lane change waits for the reaction time
  int plannedLane_ = -1;
  // Pillars' last x, with the z of their row, to tell their direction.
  std::map<std::uint32_t, std::pair<float, float>> lastX_;
  // A human's lateness for each jump or roll, in seconds, drawn once per obstacle and place.
  std::map<std::uint32_t, std::pair<float, float>> lateness_;
  float standingHeight_ = 0.0f;
  bool airborne_ = false;                               // the runner's feet are off the ground this frame
  Body body_{};                                         // this frame's
  std::pair<std::uint32_t, float> rolledFor_{0, 0.0f};  // the beam (and its z) last rolled for
};

}  // namespace app
