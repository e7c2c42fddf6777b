#include "app/autopilot.h"

#include <algorithm>
#include <cmath>

#include "engine/local_ad_service.h"
#include "game/data/data_management.h"
#include "game/flow/gameplay_controller.h"
#include "game/flow/menu_scene.h"
#include "game/runner/swipes.h"
#include "game/world/pillars.h"
#include "physics/colliders.h"

namespace app {
namespace {

constexpr float kLaneX[3] = {-2.5f, 0.0f, 2.5f};
constexpr float kRunnerHalfWidth = 0.6f;  // the body's radius and a little room
constexpr float kLookAhead = 6.0f;        // seconds of track the perfect autopilot reads
constexpr float kHumanLookAhead = 1.6f;   // a person looks about this far down the lanes
constexpr std::uint64_t kHumanReaction = 30;  // frames: half a second
constexpr double kHumanMiss = 0.12;       // the chance to be caught out by a dodge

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

Autopilot::Autopilot(BotSkill skill, std::uint64_t seed) : skill_(skill), random_(seed ^ 0x5eedb07ull) {}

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

std::vector<Autopilot::Threat> Autopilot::ReadThreats(engine::Engine& engine) {
  std::vector<Threat> threats;
  for (engine::GameObject* o : engine.FindAllByTag("Obstacle")) {
    auto* box = o->GetComponent<physics::BoxCollider>();
    if (!box) continue;
    const physics::Aabb b = box->WorldShape().Bounds();
    Threat t{b.min.z, b.max.z, 0.5f * (b.max.x - b.min.x), 0.5f * (b.min.x + b.max.x), 0.0f, 0.0f, 0.0f};
    t.leftEnd = t.rightEnd = t.x;
    if (auto* pillar = o->GetComponent<game::Pillars>(); pillar && pillar->pointA && pillar->pointB) {
      const float ax = pillar->pointA->transform().position().x;
      const float bx = pillar->pointB->transform().position().x;
      t.leftEnd = std::min(ax, bx);
      t.rightEnd = std::max(ax, bx);
      const auto last = lastX_.find(o->HandleSlot());
      const float dx = last == lastX_.end() ? 0.0f : t.x - last->second;
      // Towards B at 0.7, towards A at 0.6 units per second; which way it goes shows in its
      // last step (a still pillar is assumed to be setting off towards B).
      const bool towardsB = dx == 0.0f ? true : ((bx > ax) == (dx > 0.0f));
      const float speed = towardsB ? 0.7f : 0.6f;
      const float target = towardsB ? bx : ax;
      t.vx = target > t.x ? speed : -speed;
    }
    lastX_[o->HandleSlot()] = t.x;
    threats.push_back(t);
  }
  return threats;
}

bool Autopilot::LaneFree(int lane, const std::vector<Threat>& threats, float z, float speed) const {
  const float laneX = kLaneX[lane];
  const float ahead = skill_ == BotSkill::Human ? kHumanLookAhead : kLookAhead;
  for (const Threat& t : threats) {
    if (t.maxZ < z - 1.0f || t.minZ > z + speed * ahead) continue;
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

int Autopilot::ChooseLane(engine::Engine& engine, int lane, const std::vector<Threat>& threats,
                          float z, float speed) const {
  // Free lanes first, then the nearest, then the one with gold ahead.
  int best = lane;
  float bestCost = 1e9f;
  for (int l = 0; l < 3; ++l) {
    if (!LaneFree(l, threats, z, speed)) continue;
    float cost = static_cast<float>(std::abs(l - lane)) * 2.0f;
    if (std::abs(l - lane) == 2 && !LaneFree(1, threats, z, speed)) continue;  // cannot cross
    for (engine::GameObject* g : engine.FindAllByTag("Gold")) {
      const engine::Vec3 p = g->transform().position();
      if (p.z > z && p.z < z + 12.0f && std::fabs(p.x - kLaneX[l]) < 1.0f) cost -= 0.5f;
    }
    if (cost < bestCost) {
      bestCost = cost;
      best = l;
    }
  }
  return best;
}

void Autopilot::Run(engine::Engine& engine, std::uint64_t frame, std::vector<InputEvent>& out) {
  game::Swipes& runner = *game::Swipes::instance;
  const float z = runner.transform().position().z;
  const float speed = std::max(runner.forwardSpeed, 1.0f);
  const std::vector<Threat> threats = ReadThreats(engine);
  const int lane = std::clamp(runner.desiredLane, 0, 2);

  if (skill_ == BotSkill::Human && plannedLane_ >= 0) {
    if (frame < actAt_) return;  // still reacting
  } else {
    const int want = ChooseLane(engine, lane, threats, z, speed);
    if (want == lane) {
      plannedLane_ = -1;
      return;
    }
    plannedLane_ = want;
    if (skill_ == BotSkill::Human) {
      actAt_ = frame + kHumanReaction;
      if (random_.Value() < kHumanMiss) actAt_ = frame + 3 * kHumanReaction;  // caught out
      return;
    }
  }
  if (plannedLane_ == lane || plannedLane_ < 0) {
    plannedLane_ = -1;
    return;
  }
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
  if (game::GameplayController* run = game::GameplayController::instance.get(); run && !run->started() && !menu)
    return;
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
