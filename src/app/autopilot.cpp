#include "app/autopilot.h"

#include <algorithm>
#include <cmath>

#include "content/tuning.h"
#include "engine/local_ad_service.h"
#include "game/data/data_management.h"
#include "game/flow/gameplay_controller.h"
#include "game/flow/menu_scene.h"
#include "game/runner/swipes.h"
#include "game/world/pillars.h"
#include "physics/character_body.h"
#include "physics/colliders.h"

namespace app {
namespace {

using content::tuning::kLaneX;
constexpr float kRunnerHalfWidth = 0.6f;      // the body's radius and a little room
constexpr float kCrossingSeconds = 0.3f;      // in the middle lane on the way across, and a margin
constexpr float kLookAhead = 6.0f;            // seconds of track the perfect autopilot reads
constexpr float kHumanLookAhead = 2.2f;       // a person looks about this far down the lanes
constexpr std::uint64_t kHumanReaction = 30;  // frames: half a second
constexpr double kHumanMiss = 0.12;           // the chance to be caught out by a dodge
// A jump is aimed to be at its top over the obstacle; a roll to start just before the body
// meets the beam, which leaves the half second of a roll to cover the crossing.
constexpr float kSwipeLag = 2.0f / 60.0f;  // from the press to the body's answer, seconds
constexpr float kRollLead = 0.08f;         // seconds before the body meets the beam
// A lane change lands in one frame up to 120 frames a second; at 144 or 240 the body takes a
// few frames across, and a pillar it passes on the way is met. The way across must be clear
// from the swipe's two frames on for this long: at 240, the shortest frame, the body comes
// within a tenth of a unit of the lane in about 0.035 s; the rest is margin.
constexpr int kSwipeFrames = 2;
constexpr float kAcrossSeconds = 0.08f;
// A human is late or early by up to this much, and sometimes a good deal late.
constexpr float kHumanJumpSpread = 0.2f;
constexpr float kHumanRollSpread = 0.05f;
constexpr float kHumanCaughtLate = 0.3f;
constexpr double kHumanMoveMiss = 0.08;  // the chance to be caught late by a jump or a roll

const engine::GameObject* FindWidget(engine::Engine& engine, std::initializer_list<const char*> names) {
  for (const auto& o : engine.objects())
    if (o->activeInHierarchy() && !o->IsDestroyPending() && o->GetComponent<engine::Button>())
      for (const char* n : names)
        if (o->name == n) return o.get();
  return nullptr;
}

// Where a shuttling obstacle will be `t` seconds from now: straight on, turning at its ends.
float PredictX(float x, float vx, float left, float right, float t) {
  if (vx == 0.0f || right <= left) return x;
  const float span = right - left;
  float s = x - left + vx * t;  // position along an unfolded path
  const float period = 2.0f * span;
  s = std::fmod(s, period);
  if (s < 0) s += period;
  return left + (s <= span ? s : period - s);
}

}  // namespace

Autopilot::Autopilot(BotSkill skill, std::uint64_t seed, double jumpEvery)
    : skill_(skill), jumpEvery_(jumpEvery), random_(seed ^ 0x5eedb07ull) {}

void Autopilot::Swipe(std::uint64_t frame, engine::Vec2 d, std::vector<InputEvent>& out) {
  const engine::Vec2 from(540, 960), to = from + d * 160.0f;
  out.push_back({frame, InputEvent::Kind::MouseDown, from.x, from.y, 0, {}});
  pending_.push_back({frame + 1, InputEvent::Kind::MouseMove, to.x, to.y, 0, {}});
  pending_.push_back({frame + 2, InputEvent::Kind::MouseUp, to.x, to.y, 0, {}});
  busyUntil_ = frame + 3;
}

void Autopilot::Click(std::uint64_t frame, const engine::GameObject* widget, std::vector<InputEvent>& out) {
  if (!widget) return;
  InputEvent e;
  e.frame = frame;
  e.kind = InputEvent::Kind::Click;
  e.widget = PathOf(*widget);
  out.push_back(e);
  busyUntil_ = frame + 30;  // let the panel react before looking again
}

std::vector<Autopilot::Threat> Autopilot::ReadThreats(engine::Engine& engine, const Body& body) {
  std::vector<Threat> threats;
  for (engine::GameObject* o : engine.FindAllByTag("Obstacle")) {
    auto* box = o->GetComponent<physics::BoxCollider>();
    if (!box) continue;
    const physics::Aabb b = box->WorldShape().Bounds();
    // Out of reach of a standing body's jump, like a gateway's face: in nobody's way.
    if (b.min.y > body.feet + body.height + body.apex) continue;
    Threat t{b.min.z,      b.max.z,        0.5f * (b.max.x - b.min.x), 0.5f * (b.min.x + b.max.x), 0.0f, 0.0f, 0.0f,
             Answer::Lane, o->HandleSlot()};
    t.leftEnd = t.rightEnd = t.x;
    // Low enough that a jump's feet are well over it; high enough that the rolled body (half
    // the standing one) passes under while the standing one would not.
    if (b.max.y < body.feet + 0.5f * body.apex) t.answer = Answer::Jump;
    else if (b.min.y > body.feet + 0.5f * body.height + 0.1f && b.min.y < body.feet + body.height)
      t.answer = Answer::Roll;
    if (auto* pillar = o->GetComponent<game::Pillars>(); pillar && pillar->pointA && pillar->pointB) {
      const float ax = pillar->pointA->transform().position().x;
      const float bx = pillar->pointB->transform().position().x;
      t.leftEnd = std::min(ax, bx);
      t.rightEnd = std::max(ax, bx);
      // Pillars move on from row to row: a last x from another row says nothing.
      const auto last = lastX_.find(o->HandleSlot());
      const float dx = last == lastX_.end() || last->second.first != t.minZ ? 0.0f : t.x - last->second.second;
      // Towards B at 0.7, towards A at 0.6 units per second; which way it goes shows in its
      // last step (a still pillar is assumed to be setting off towards B).
      const bool towardsB = dx == 0.0f ? true : ((bx > ax) == (dx > 0.0f));
      const float speed = towardsB ? 0.7f : 0.6f;
      const float target = towardsB ? bx : ax;
      t.vx = target > t.x ? speed : -speed;
    }
    lastX_[o->HandleSlot()] = {t.minZ, t.x};
    threats.push_back(t);
  }
  return threats;
}

bool Autopilot::LaneFree(int lane, int current, const std::vector<Threat>& threats, float z, float speed,
                         float ahead) const {
  const float laneX = kLaneX[lane];
  // Only the nearest row of obstacles that must be dodged sideways counts: the lane for the
  // next one is chosen once this one is passed.
  float nearestRow = 1e9f;
  for (const Threat& t : threats)
    if (t.answer == Answer::Lane && t.maxZ >= z - 1.0f) nearestRow = std::min(nearestRow, t.minZ);
  for (const Threat& t : threats) {
    if (t.maxZ < z - 1.0f || t.minZ > z + speed * ahead) continue;
    if (t.answer == Answer::Lane && t.minZ > nearestRow + 1.0f) continue;
    if (t.answer != Answer::Lane) {
      // Jumped or rolled where the runner already is; in another lane, only if there is time
      // left to jump or roll once there.
      if (lane == current || std::fabs(t.x - laneX) >= t.halfWidth + kRunnerHalfWidth) continue;
      // In the air there is no rolling until the feet are down.
      const float reach = t.answer == Answer::Roll && airborne_ ? body_.airSeconds : 0.5f;
      if (t.minZ - z > speed * reach) continue;
      return false;
    }
    // The runner is level with the obstacle from when its front reaches it until its back
    // has passed; with a margin for the frames a swipe takes.
    const float t0 = std::max(0.0f, (t.minZ - z - 1.0f) / speed) - 0.15f;
    const float t1 = (t.maxZ - z + 1.0f) / speed + 0.15f;
    for (float s = std::max(0.0f, t0); s <= t1; s += 0.05f) {
      const float x = PredictX(t.x, t.vx, t.leftEnd, t.rightEnd, s);
      if (std::fabs(x - laneX) < t.halfWidth + kRunnerHalfWidth) return false;
    }
  }
  return true;
}

int Autopilot::ChooseLane(engine::Engine& engine, int lane, const std::vector<Threat>& threats, float z,
                          float speed) const {
  // Free lanes first, then the nearest, then the one with gold ahead.
  const float ahead = skill_ == BotSkill::Human ? kHumanLookAhead : kLookAhead;
  int best = lane;
  float bestCost = 1e9f;
  for (int l = 0; l < 3; ++l) {
    if (!LaneFree(l, lane, threats, z, speed, ahead)) continue;
    float cost = static_cast<float>(std::abs(l - lane)) * 2.0f;
    // Crossing the middle lane takes two swipes, a tenth of a second in it.
    if (std::abs(l - lane) == 2 && !LaneFree(1, lane, threats, z, speed, kCrossingSeconds)) continue;
    for (engine::GameObject* g : engine.FindAllByTag("Gold")) {
      const engine::Vec3 p = g->transform().position();
      if (p.z > z && p.z < z + 12.0f && std::fabs(p.x - kLaneX[l]) < 1.0f) cost -= 0.5f;
    }
    // A scarab is worth a line of coins.
    for (engine::GameObject* g : engine.FindAllByTag("Scarab")) {
      const engine::Vec3 p = g->transform().position();
      if (p.z > z && p.z < z + 12.0f && std::fabs(p.x - kLaneX[l]) < 1.0f) cost -= 3.0f;
    }
    if (cost < bestCost) {
      bestCost = cost;
      best = l;
    }
  }
  return best;
}

bool Autopilot::CrossingClear(float fromX, int lane, const std::vector<Threat>& threats, float z, float speed,
                              float frameSeconds) const {
  const float toX = kLaneX[lane];
  const float left = std::min(fromX, toX) - body_.radius, right = std::max(fromX, toX) + body_.radius;
  const float seconds = static_cast<float>(kSwipeFrames) * frameSeconds + kAcrossSeconds;
  const float step = std::max(frameSeconds, 0.01f);
  for (const Threat& t : threats) {
    if (t.answer != Answer::Lane) continue;
    // Level with the body at some moment of the crossing, front or back.
    if (t.maxZ + body_.radius < z || t.minZ - body_.radius > z + speed * seconds) continue;
    for (float s = 0.0f; s <= seconds; s += step) {
      const float x = PredictX(t.x, t.vx, t.leftEnd, t.rightEnd, s);
      if (x + t.halfWidth > left && x - t.halfWidth < right) return false;
    }
  }
  return true;
}

float Autopilot::Lateness(const Threat& threat) {
  if (skill_ != BotSkill::Human) return 0.0f;
  auto it = lateness_.find(threat.slot);
  if (it == lateness_.end() || it->second.first != threat.minZ) {
    const float spread = threat.answer == Answer::Jump ? kHumanJumpSpread : kHumanRollSpread;
    float late = (2.0f * random_.Value() - 1.0f) * spread;
    if (random_.Value() < kHumanMoveMiss) late += kHumanCaughtLate;
    it = lateness_.insert_or_assign(threat.slot, std::make_pair(threat.minZ, late)).first;
  }
  return it->second.second;
}

bool Autopilot::JumpOrRoll(const std::vector<Threat>& threats, int lane, float z, float speed, bool onGround,
                           std::uint64_t frame, std::vector<InputEvent>& out) {
  // The nearest obstacle in this lane that the body has not yet passed.
  const Threat* next = nullptr;
  for (const Threat& t : threats)
    if (t.maxZ + 0.5f > z && std::fabs(t.x - kLaneX[lane]) < t.halfWidth + kRunnerHalfWidth &&
        (!next || t.minZ < next->minZ))
      next = &t;
  if (!next || next->answer == Answer::Lane) return false;
  const float late = Lateness(*next) * speed;
  if (next->answer == Answer::Jump) {
    const float toMiddle = 0.5f * (next->minZ + next->maxZ) - z;
    const float topAfter = 0.5f * body_.airSeconds + kSwipeLag;
    if (!onGround || toMiddle > speed * topAfter - late || toMiddle < 0.0f) return false;
    Swipe(frame, engine::Vec2(0.0f, 1.0f), out);
    return true;
  }
  const float toFront = next->minZ - z - body_.radius;
  if (toFront > speed * (kSwipeLag + kRollLead) - late || toFront < -0.5f) return false;
  if (rolledFor_ == std::make_pair(next->slot, next->minZ)) return false;
  rolledFor_ = {next->slot, next->minZ};
  Swipe(frame, engine::Vec2(0.0f, -1.0f), out);
  return true;
}

void Autopilot::JumpOnTimer(engine::Engine& engine, std::uint64_t frame, std::vector<InputEvent>& out) {
  const double now = engine.Time();
  if (now < nextJumpAt_) return;
  Swipe(frame, engine::Vec2(0.0f, 1.0f), out);
  const double every = jumpEvery_ > 0.0 ? jumpEvery_ : 0.2 + 0.3 * random_.Value();
  // On the beat, unless a game over or a level load held it up.
  nextJumpAt_ = nextJumpAt_ + every < now ? now + every : nextJumpAt_ + every;
}

void Autopilot::Run(engine::Engine& engine, std::uint64_t frame, std::vector<InputEvent>& out) {
  if (skill_ == BotSkill::Jumper) return JumpOnTimer(engine, frame, out);
  game::Swipes& runner = *game::Swipes::instance;
  const engine::Vec3 at = runner.transform().position();
  const float z = at.z;
  const float speed = std::max(runner.forwardSpeed, 1.0f);
  // A jump rises jumpForce^2 / 2g and lasts 2 jumpForce / g.
  Body& body = body_;
  body = {at.y, standingHeight_, 0.0f, runner.jumpForce * runner.jumpForce / (-2.0f * runner.gravity),
          2.0f * runner.jumpForce / -runner.gravity};
  if (const auto* capsule = runner.gameObject().GetComponent<physics::CharacterBody>()) {
    standingHeight_ = std::max(standingHeight_, capsule->height);
    body.height = standingHeight_;
    body.radius = capsule->radius;
    body.feet = at.y + capsule->center.y - 0.5f * capsule->height;
  }
  // Low and held up by the ground: on the way up a jump's first frames are low too.
  const bool onGround = body.feet < 0.3f && runner.controller && runner.controller->isGrounded();
  airborne_ = !onGround;
  body.feet = std::min(body.feet, 0.3f);  // heights are read against the feet on the ground
  const std::vector<Threat> threats = ReadThreats(engine, body);
  const int lane = std::clamp(runner.desiredLane, 0, 2);

  if (JumpOrRoll(threats, lane, z, speed, onGround, frame, out)) return;
  // No lane changes in the air while the lane is good: rows are spaced for one move at a time,
  // and landing in another lane's beam or barrier leaves no time to roll or jump.
  if (airborne_ && LaneFree(lane, lane, threats, z, speed, skill_ == BotSkill::Human ? kHumanLookAhead : kLookAhead))
    return;
  if (skill_ == BotSkill::Human && plannedLane_ >= 0) {
    if (frame < actAt_) return;  // still reacting
    // What was decided half a second ago may no longer hold: look again first.
    if (!LaneFree(plannedLane_, lane, threats, z, speed, kHumanLookAhead)) {
      plannedLane_ = -1;
      return;
    }
  } else {
    const int want = ChooseLane(engine, lane, threats, z, speed);
    if (want == lane) {
      plannedLane_ = -1;
      return;
    }
    plannedLane_ = want;
    if (skill_ == BotSkill::Human) {
      actAt_ = frame + kHumanReaction;
      if (random_.Value() < kHumanMiss) actAt_ = frame + 2 * kHumanReaction;  // caught out
      return;
    }
  }
  if (plannedLane_ == lane || plannedLane_ < 0) {
    plannedLane_ = -1;
    return;
  }
  // Beside a pillar on the way across: wait until the body has passed it.
  const int next = plannedLane_ > lane ? lane + 1 : lane - 1;
  if (!CrossingClear(at.x, next, threats, z, speed, engine.FrameDeltaTime())) return;
  Swipe(frame, engine::Vec2(plannedLane_ > lane ? 1.0f : -1.0f, 0.0f), out);
  if (std::abs(plannedLane_ - lane) == 1) plannedLane_ = -1;  // one more swipe for two lanes
}

void Autopilot::Decide(engine::Engine& engine, std::uint64_t frame, std::vector<InputEvent>& out) {
  for (auto it = pending_.begin(); it != pending_.end();)
    if (it->frame == frame) {
      out.push_back(*it);
      it = pending_.erase(it);
    } else {
      ++it;
    }
  if (frame < busyUntil_) return;

  if (auto* house = dynamic_cast<engine::LocalAdService*>(&engine.ads()); house && house->advert()) {
    if (house->advert()->closable) {
      out.push_back({frame, InputEvent::Kind::CloseAdvert, 0, 0, 0, {}});
      busyUntil_ = frame + 10;
    }
    return;
  }

  game::Swipes* runner = game::Swipes::instance.get();
  game::MenuScene* menu = game::MenuScene::instance.get();
  // A level's controllers set it up in their start-ups: a press before them would be undone.
  if (menu && !menu->started()) return;
  if (game::GameplayController* run = game::GameplayController::instance.get(); run && !run->started() && !menu) return;
  const bool inMenuView = menu && menu->menuScene && menu->menuScene->activeInHierarchy();
  if (inMenuView || !runner) {
    Click(frame, FindWidget(engine, {"Play", "Play Button"}), out);
    return;
  }
  if (runner->isGameover) {
    const engine::GameObject* over = nullptr;
    engine::Ref<engine::GameObject> continueButton;
    if (menu && menu->gameOverPanel && menu->gameOverPanel->activeInHierarchy()) {
      over = menu->gameOverPanel.get();
      continueButton = menu->showContinueButton;
    } else if (game::GameplayController* run = game::GameplayController::instance.get();
               run && run->gameOverPanel && run->gameOverPanel->activeInHierarchy()) {
      over = run->gameOverPanel.get();
      continueButton = run->showContinueButton;
    }
    if (!over) return;
    const game::DataManagement* store = game::DataManagement::instance.get();
    if (store && store->ankhKey > 0 && continueButton && continueButton->activeInHierarchy() &&
        continueButton->GetComponent<engine::Button>()) {
      Click(frame, continueButton.get(), out);
      return;
    }
    Click(frame, FindWidget(engine, {"Try Again", "TryAgain", "Try Again Button"}), out);
    return;
  }
  Run(engine, frame, out);
}

}  // namespace app
