// poses.h: how the cast stands at a moment: joint angles worked out from what a figure is
// doing (running at some speed, jumping, rolling, changing lane, stumbling, dancing, idling,
// a mummy walking or gloating). Pure functions of their input; no engine, no GL.
// Depends on: engine/math.h.
#pragma once

#include "engine/math.h"

namespace render {

// Angles in radians. Pitches swing a part forward (+z) when positive; `lean` tips the whole
// figure about its feet, the head going to +x (the runner's right) when positive.
struct Pose {
  engine::Vec3 offset{0.0f};  // of the whole figure, in its own frame
  float yaw = 0.0f;           // turn about y, +z towards +x when positive
  float lean = 0.0f;
  float pitch = 0.0f;  // the whole body about the feet
  float spin = 0.0f;   // a forward roll about the tucked body's middle
  float curl = 0.0f;   // how much the tucked body shrinks into a ball (0 to 1)
  float hipDrop = 0.0f, hipSway = 0.0f;
  float torsoPitch = 0.0f, torsoTwist = 0.0f, headPitch = 0.0f;
  float legLeft = 0.0f, legRight = 0.0f, legOutLeft = 0.0f, legOutRight = 0.0f;
  float armLeft = 0.0f, armRight = 0.0f, armOutLeft = 0.0f, armOutRight = 0.0f;
};

enum class Dance { None, First, Second };

// What the renderer saw a figure do. Times are seconds since the move began; negative when
// it is not going on.
struct Motion {
  float clock = 0.0f;     // the figure's own running time, for idling and dances
  float runPhase = 0.0f;  // radians, on with the distance run
  float speed = 0.0f;     // forward, units a second
  float laneLean = 0.0f;  // fades after each lane change; + for a change to the right
  float sinceJump = -1.0f;
  float sinceRoll = -1.0f;
  float sinceStumble = -1.0f;
  float sinceGloat = -1.0f;  // the mummy's after-death act
  bool running = false;
  Dance dance = Dance::None;
};

// How long a roll's tuck lasts: the runner's body stays crouched half a second.
inline constexpr float kRollSeconds = 0.55f;
inline constexpr float kJumpSeconds = 1.3f;

Pose RunnerPose(const Motion& motion);
Pose MummyPose(const Motion& motion);

}  // namespace render
