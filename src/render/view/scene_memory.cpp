// scene_memory.cpp: the frame-to-frame memory of scene_memory.h.
// Depends on: scene_memory.h, physics (the character body).
#include "render/view/scene_memory.h"

#include <algorithm>
#include <cmath>

#include "physics/character_body.h"

namespace render {
namespace {

float Since(double at, double now) { return at < 0.0 ? -1.0f : static_cast<float>(now - at); }

}  // namespace

std::uint64_t SceneMemory::Key(const engine::GameObject& object) {
  return (static_cast<std::uint64_t>(object.HandleSlot()) << 32) | object.HandleGeneration();
}

void SceneMemory::BeginFrame(double now) {
  now_ = now;
  ++frame_;
}

void SceneMemory::EndFrame() {
  std::erase_if(figures_, [this](const auto& entry) { return entry.second.frame != frame_; });
  std::erase_if(sparkles_, [this](const auto& entry) { return entry.second.frame != frame_; });
}

Motion SceneMemory::Figure(const engine::GameObject& root, const engine::Animator* animator, engine::Vec3 position,
                           float& drawOffsetX) {
  // What one frame shows by itself: off the ground, or crouched (the body halves its height
  // while the roll lasts).
  auto [it, fresh] = figures_.try_emplace(Key(root));
  FigureState& s = it->second;
  const auto* body = root.GetComponent<physics::CharacterBody>();
  if (body) s.standingHeight = std::max(s.standingHeight, body->height);
  const bool airborne = body && !body->isGrounded() && position.y > 0.4f;
  const bool crouched = body && body->height < 0.75f * s.standingHeight;
  if (fresh) {
    s.last = position;
    s.lastTime = now_;
    if (animator) {
      s.runCount = animator->TriggerCount("Run");
      s.gloatCount = animator->TriggerCount("AfterDeath");
    }
  }
  const bool newFrame = s.frame != frame_;
  s.frame = frame_;
  const float dt = static_cast<float>(now_ - s.lastTime);
  bool runFired = false;
  if (newFrame && dt > 0.0f) {
    const engine::Vec3 moved = position - s.last;
    // Forward speed, smoothed a little so the stride does not flicker.
    const float speed = std::max(0.0f, moved.z) / dt;
    s.speed += (speed - s.speed) * std::min(1.0f, dt / 0.15f);
    s.clock += dt;
    // Lane changes: a lean that fades, and the drawn place easing after the one-frame jump.
    const float fade = std::exp(-dt / 0.22f);
    s.laneLean = s.laneLean * fade + moved.x * 0.2f;
    s.drawOffsetX *= std::exp(-dt / 0.07f);
    if (std::fabs(moved.x) > 0.3f) s.drawOffsetX -= moved.x;
    s.last = position;
    s.lastTime = now_;
    if (animator) {
      if (animator->GetBool("IsJumped")) s.jumpAt = now_;
      if (animator->GetBool("IsRolled")) s.rollAt = now_;
      const bool stumbling = animator->GetBool("IsStumble");
      if (!stumbling) s.stumbleAt = -1.0;
      else if (s.stumbleAt < 0.0) s.stumbleAt = now_;
      const std::uint64_t runs = animator->TriggerCount("Run");
      runFired = runs != s.runCount;
      s.runCount = runs;
      const std::uint64_t gloats = animator->TriggerCount("AfterDeath");
      if (gloats != s.gloatCount) s.gloatAt = now_;
      s.gloatCount = gloats;
    }
  } else if (fresh) {
    s.lastTime = now_;
  }
  // A figure that gets going again has stopped gloating.
  if (s.gloatAt >= 0.0 && s.speed > 1.0f && now_ - s.gloatAt > 1.0) s.gloatAt = -1.0;

  Motion m;
  m.clock = s.clock;
  // The stride follows the distance run, so a single frame (a screenshot) shows it too.
  m.runPhase = std::fmod(position.z * (6.2831853f / 1.7f), 6.2831853f * 64.0f);
  m.speed = s.speed;
  if (fresh && animator && animator->TriggerCount("Run") > 0 && !animator->GetBool("IsStumble")) m.speed = 3.5f;
  m.laneLean = s.laneLean;
  m.sinceJump = Since(s.jumpAt, now_);
  if (m.sinceJump > kJumpSeconds) m.sinceJump = -1.0f;
  m.sinceRoll = Since(s.rollAt, now_);
  if (m.sinceRoll > kRollSeconds) m.sinceRoll = -1.0f;
  if (m.sinceJump < 0.0f && airborne) m.sinceJump = 0.5f;
  if (m.sinceRoll < 0.0f && crouched) m.sinceRoll = 0.25f;
  m.sinceStumble = Since(s.stumbleAt, now_);
  m.sinceGloat = Since(s.gloatAt, now_);
  m.running = runFired || m.speed > 0.5f;
  if (animator) {
    if (animator->GetBool("IsDancing")) m.dance = Dance::First;
    else if (animator->GetBool("IsBellyDancing")) m.dance = Dance::Second;
  }
  drawOffsetX = s.drawOffsetX;
  return m;
}

float SceneMemory::SparkleAge(const engine::GameObject& object, std::uint64_t playSerial, float lifetime) {
  auto [it, fresh] = sparkles_.try_emplace(Key(object));
  SparkleState& s = it->second;
  s.frame = frame_;
  if (fresh) {
    s.serial = playSerial;  // what played before the renderer first saw it is over
    return -1.0f;
  }
  if (playSerial != s.serial) {
    s.serial = playSerial;
    s.playedAt = now_;
  }
  const float age = Since(s.playedAt, now_);
  return age > lifetime ? -1.0f : age;
}

}  // namespace render
