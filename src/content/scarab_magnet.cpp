// scarab_magnet.cpp: laying the scarab, the magnet's time and its pull (scarab_magnet.h).
// Depends on: scarab_magnet.h, obstacle_course.h, tuning.h, engine, physics, game (runner).
#include "content/scarab_magnet.h"

#include <algorithm>
#include <cmath>

#include "content/obstacle_course.h"
#include "content/tuning.h"
#include "engine/engine.h"
#include "game/runner/swipes.h"
#include "physics/colliders.h"

namespace content {

namespace {

namespace t = tuning;
using engine::GameObject;
using engine::Vec3;

}  // namespace

void ScarabMagnet::OnStart() {
  // A source of its own, so the scarab's lanes do not move anything else's draws.
  random_.Seed(t::kScarabSeed);
  nextAt_ = t::kScarabFirstAt;
}

void ScarabMagnet::OnWorldShifted(Vec3 offset) { lastZ_ += offset.z; }

void ScarabMagnet::Lay(Vec3 at) {
  GameObject* s = scarab.get();
  if (!s) return;
  s->transform().SetPosition(at);
  s->SetActive(true);
}

void ScarabMagnet::Take() {
  if (GameObject* s = scarab.get()) s->SetActive(false);
  left_ = kSeconds;
  ++taken_;
}

void ScarabMagnet::LayAhead(float runnerZ) {
  GameObject* s = scarab.get();
  if (!s || !laysAhead || run_ < nextAt_) return;
  // A scarab left behind the runner is taken up; one still ahead waits to be picked up.
  if (s->activeSelf()) {
    if (s->transform().position().z > runnerZ - 2.0f) return;
    s->SetActive(false);
  }
  const ObstacleCourse* course = ObstacleCourse::instance.get();
  if (!course) return;
  // Halfway between two rows far enough ahead to be seen coming: no lane holds anything there.
  const std::vector<float> rows = course->RowZs();
  for (std::size_t i = 1; i < rows.size(); ++i) {
    if (rows[i - 1] < runnerZ + t::kScarabAhead) continue;
    if (rows[i] - rows[i - 1] < t::kScarabMinGap) continue;
    const int lane = random_.Range(0, 3);
    Lay(Vec3(t::kLaneX[static_cast<std::size_t>(lane)], t::kCoinHeight, 0.5f * (rows[i - 1] + rows[i])));
    nextAt_ = run_ + t::kScarabEvery;
    return;
  }
}

void ScarabMagnet::Release(Pulled& pulled) {
  if (GameObject* coin = pulled.coin.get()) {
    if (!coin->activeSelf()) ++pulledIn_;  // picked up by the runner's contact
    coin->transform().SetLocalPosition(pulled.home);
  }
  pulled.coin = {};
}

void ScarabMagnet::Pull(Vec3 runner, float dt) {
  const Vec3 target = runner + Vec3(0.0f, t::kMagnetAimHeight, 0.0f);
  if (active())
    for (GameObject* coin : engine().FindAllByTag("Gold")) {
      const Vec3 p = coin->transform().position();
      if (p.z < runner.z - 0.5f || p.z > runner.z + t::kMagnetReach || std::fabs(p.x - runner.x) > t::kMagnetWidth)
        continue;
      const bool held =
          std::any_of(pulled_.begin(), pulled_.end(), [&](const Pulled& pl) { return pl.coin.get() == coin; });
      if (!held) pulled_.push_back({engine::Ref<GameObject>(*coin), coin->transform().localPosition()});
    }
  // A coin on its way keeps coming after the time runs out, until its contact or its group's end.
  for (Pulled& pl : pulled_) {
    GameObject* coin = pl.coin.get();
    if (!coin || !coin->activeInHierarchy()) {
      Release(pl);
      continue;
    }
    const Vec3 p = coin->transform().position();
    const Vec3 to = target - p;
    const float distance = std::sqrt(to.x * to.x + to.y * to.y + to.z * to.z);
    const float step = t::kMagnetPullSpeed * dt;
    coin->transform().SetPosition(distance <= step ? target : p + to * (step / distance));
  }
  pulled_.erase(std::remove_if(pulled_.begin(), pulled_.end(), [](const Pulled& pl) { return !pl.coin.get(); }),
                pulled_.end());
}

void ScarabMagnet::OnFrame() {
  const game::Swipes* runner = game::Swipes::instance.get();
  if (!runner) return;
  const Vec3 at = runner->transform().position();
  if (!seenRunner_) {
    lastZ_ = at.z;
    seenRunner_ = true;
  }
  run_ += std::max(0.0f, at.z - lastZ_);
  lastZ_ = at.z;
  if (!runner->isGameover) left_ = std::max(0.0f, left_ - DeltaTime());
  LayAhead(at.z);
  Pull(at, DeltaTime());
}

void ScarabPickup::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag != "Player") return;
  if (ScarabMagnet* magnet = ScarabMagnet::instance.get()) magnet->Take();
}

ScarabMagnet& BuildScarabMagnet(GameObject& parent) {
  GameObject& holder = parent.AddChild("Scarab Magnet");
  auto& magnet = holder.AddComponent<ScarabMagnet>();
  GameObject& scarab = holder.AddChild("Scarab");
  scarab.tag = "Scarab";
  auto& sphere = scarab.AddComponent<physics::SphereCollider>();
  sphere.radius = t::kScarabRadius;
  sphere.isTrigger = true;
  scarab.AddComponent<ScarabPickup>();
  scarab.SetActive(false);
  magnet.scarab = scarab;
  return magnet;
}

}  // namespace content
