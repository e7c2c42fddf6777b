// poses.cpp: the poses of poses.h.
// Depends on: poses.h.
#include "render/view/poses.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {

constexpr float kTau = 6.28318530718f;

// 0 outside [0, length], rising over `in` and falling over `out` at the ends.
float Envelope(float t, float length, float in, float out) {
  // A move that is not going on has a negative time and so weighs nothing. For a jump (1.3 long,
  // 0.08 in, 0.25 out) the weight is 0.5 at 0.04 s, 1 in the middle and 0.5 again at 1.175 s.
  if (t < 0.0f || t > length) return 0.0f;
  return std::min({1.0f, t / in, (length - t) / out});
}

float Mix(float a, float b, float w) { return a + (b - a) * w; }

void Blend(Pose& pose, const Pose& target, float w) {
  if (w <= 0.0f) return;
  pose.offset = pose.offset + (target.offset - pose.offset) * w;
  // Lists every float of Pose; an angle added there but not here would keep its old value through
  // every blend.
  for (float Pose::*angle :
       {&Pose::yaw, &Pose::lean, &Pose::pitch, &Pose::spin, &Pose::curl, &Pose::hipDrop, &Pose::hipSway,
        &Pose::torsoPitch, &Pose::torsoTwist, &Pose::headPitch, &Pose::legLeft, &Pose::legRight, &Pose::legOutLeft,
        &Pose::legOutRight, &Pose::armLeft, &Pose::armRight, &Pose::armOutLeft, &Pose::armOutRight})
    pose.*angle = Mix(pose.*angle, target.*angle, w);
}

Pose Running(float phase, float speed) {
  Pose pose;
  // Scales the whole stride: half at speed 1.75, full from 3.5 up, and a standing figure at speed
  // 0.
  const float a = std::clamp(speed / 3.5f, 0.0f, 1.0f);
  const float s = std::sin(phase);
  pose.legLeft = 0.75f * a * s;
  pose.legRight = -0.75f * a * s;
  // Each arm swings against the leg of its own side.
  pose.armLeft = -0.8f * a * s;
  pose.armRight = 0.8f * a * s;
  pose.armOutLeft = pose.armOutRight = 0.12f;
  pose.torsoPitch = 0.16f * a;
  pose.torsoTwist = 0.1f * a * s;
  // Highest as the legs pass each other (sine 0) and lowest at full stride, so the body rises
  // twice in each cycle of the phase.
  pose.offset.y = 0.07f * a * std::fabs(std::cos(phase));
  return pose;
}

Pose Idle(float clock) {
  Pose pose;
  pose.offset.y = 0.012f * std::sin(clock * 1.8f);
  pose.armOutLeft = pose.armOutRight = 0.1f + 0.03f * std::sin(clock * 1.8f);
  pose.armLeft = pose.armRight = 0.05f * std::sin(clock * 0.9f);
  pose.torsoTwist = 0.12f * std::sin(clock * 0.5f);
  pose.headPitch = 0.05f * std::sin(clock * 0.7f);
  return pose;
}

Pose FirstDance(float clock) {
  // Arms high and waving, hips swaying, a bounce on every beat.
  Pose pose;
  const float beat = clock * 4.2f;
  pose.armOutLeft = 2.85f + 0.2f * std::sin(beat);
  pose.armOutRight = 2.85f - 0.2f * std::sin(beat);
  pose.hipSway = 0.09f * std::sin(beat);
  pose.lean = 0.14f * std::sin(beat);
  // The two clamped sines take turns, so only one leg goes further out at a time.
  pose.legOutLeft = 0.12f + 0.12f * std::max(0.0f, std::sin(beat));
  pose.legOutRight = 0.12f + 0.12f * std::max(0.0f, -std::sin(beat));
  pose.offset.y = 0.06f * std::fabs(std::sin(beat));
  pose.headPitch = 0.15f * std::sin(beat * 2.0f);
  return pose;
}

Pose SecondDance(float clock) {
  // Arms out level with rippling wrists, hips circling under a still chest.
  Pose pose;
  const float beat = clock * 3.0f;
  pose.armOutLeft = pose.armOutRight = 1.45f;
  // One radian ahead of the right arm, a third of a second at this beat, so the wave runs from arm
  // to arm.
  pose.armLeft = 0.35f * std::sin(beat + 1.0f);
  pose.armRight = 0.35f * std::sin(beat);
  pose.hipSway = 0.12f * std::sin(beat);
  pose.offset.z = 0.05f * std::cos(beat);
  pose.torsoTwist = -0.25f * std::sin(beat);
  pose.yaw = 0.3f * std::sin(beat * 0.25f);
  pose.legLeft = 0.15f * std::sin(beat);
  pose.legRight = -0.15f * std::sin(beat);
  return pose;
}

}  // namespace

Pose RunnerPose(const Motion& m) {
  Pose pose = m.dance == Dance::First    ? FirstDance(m.clock)
              : m.dance == Dance::Second ? SecondDance(m.clock)
                                         : Idle(m.clock);
  // Full weight replaces the idle or dance pose outright. The moves below are layered on this in
  // order, each blending over what came before.
  if (m.running) Blend(pose, Running(m.runPhase, m.speed), 1.0f);

  // Lane changes: lean into them and turn a little their way.
  const float lean = std::clamp(m.laneLean, -0.45f, 0.45f);
  // Added after the running blend, which would overwrite it. The jump and the tuck start from
  // copies of this pose, so the lean carries on through them.
  pose.lean += lean;
  pose.yaw += 0.5f * lean;

  if (const float w = Envelope(m.sinceJump, kJumpSeconds, 0.08f, 0.25f); w > 0.0f) {
    Pose jump = pose;
    jump.legLeft = 1.35f;
    jump.legRight = 0.9f;
    jump.armLeft = jump.armRight = 2.5f;
    jump.armOutLeft = jump.armOutRight = 0.3f;
    jump.torsoPitch = 0.1f;
    jump.offset.y = 0.25f;
    Blend(pose, jump, w);
  }
  if (const float w = Envelope(m.sinceRoll, kRollSeconds, 0.06f, 0.1f); w > 0.0f) {
    Pose tuck = pose;
    // Curled up: knees to the chest, arms round the shins.
    tuck.hipDrop = 0.5f;
    tuck.torsoPitch = 1.3f;
    tuck.headPitch = 0.4f;
    tuck.legLeft = tuck.legRight = 1.9f;
    tuck.armLeft = tuck.armRight = 2.0f;
    tuck.armOutLeft = tuck.armOutRight = 0.1f;
    tuck.offset.y = 0.12f;
    tuck.curl = 0.25f;
    Blend(pose, tuck, w);
    // Set after the blend so the envelope doesn't scale it: half a turn at 0.275 s, a full one at
    // 0.55 s. A full turn looks like none, so dropping the spin when the roll ends shows no jump.
    pose.spin = kTau * std::clamp(m.sinceRoll / kRollSeconds, 0.0f, 1.0f);
  }
  // Starts from a blank pose, so any lean, spin or stride left over fades out within 0.15 s. There
  // is no end time: the fall holds while the time stays at zero or above.
  if (m.sinceStumble >= 0.0f) {
    // Knocked back by the pillar: falling on its back, arms thrown out.
    Pose stumble;
    const float t = m.sinceStumble;
    stumble.pitch = -0.35f - 0.05f * std::sin(t * 3.0f);
    stumble.armOutLeft = stumble.armOutRight = 1.3f;
    stumble.armLeft = stumble.armRight = 0.6f + 0.2f * std::sin(t * 6.0f);
    stumble.legLeft = 0.6f;
    stumble.legRight = -0.1f;
    stumble.headPitch = -0.3f;
    Blend(pose, stumble, std::min(1.0f, t / 0.15f));
  }
  return pose;
}

Pose MummyPose(const Motion& m) {
  Pose pose;
  // Speed scales the legs, sway and bob, but not the arms, which reach forward even when the mummy
  // stands still.
  const float a = std::clamp(m.speed / 3.2f, 0.0f, 1.0f);
  const float s = std::sin(m.runPhase);
  // A stiff shuffle with both arms reaching forward, lurching side to side.
  pose.armLeft = 1.45f + 0.08f * s;
  pose.armRight = 1.45f - 0.08f * s;
  pose.legLeft = 0.4f * a * s;
  pose.legRight = -0.4f * a * s;
  pose.lean = 0.07f * a * s;
  pose.torsoPitch = 0.12f;
  pose.headPitch = 0.1f;
  pose.offset.y = 0.03f * a * std::fabs(std::cos(m.runPhase));
  if (m.sinceGloat >= 0.0f) {
    // The run is over: arms up, rocking back with laughter.
    Pose gloat;
    const float t = m.sinceGloat;
    gloat.armOutLeft = 2.85f + 0.2f * std::sin(t * 8.0f);
    gloat.armOutRight = 2.85f - 0.2f * std::sin(t * 8.0f);
    gloat.torsoPitch = -0.2f;
    gloat.headPitch = -0.25f + 0.2f * std::sin(t * 12.0f);
    gloat.offset.y = 0.1f * std::fabs(std::sin(t * 6.0f));
    // The gloat sets no leg angles, so this blend also brings the legs to rest over 0.2 s.
    Blend(pose, gloat, std::min(1.0f, t / 0.2f));
  }
  return pose;
}

}  // namespace render
