// obstacle_course.cpp: laying rows ahead, taking them up behind, and shaping gold to them.
// Depends on: obstacle_course.h, tuning.h, engine, physics (colliders), game (runner, world).
#include "content/obstacle_course.h"

#include <algorithm>
#include <cmath>

#include "content/tuning.h"
#include "engine/engine.h"
#include "game/runner/swipes.h"
#include "game/world/gold_group.h"
#include "game/world/pillars.h"
#include "physics/colliders.h"

namespace content {

namespace {

namespace t = tuning;
using engine::GameObject;
using engine::Vec3;

// The lane borders sit at x = -1.25 and 1.25, and both borders count as the middle lane: -2 gives
// 0, 1.25 gives 1, 1.3 gives 2.
int NearestLane(float x) { return x < -1.25f ? 0 : (x > 1.25f ? 2 : 1); }

}  // namespace

void ObstacleCourse::OnStart() {
  // Sources of its own, so the course draws the same rows and keys whatever else draws and when.
  const auto seed = static_cast<std::uint64_t>(engine().random().Range(0, 1 << 30));
  random_.Seed(seed);
  keys_.Seed(seed ^ 0x6b657973u);
  freeBarriers_ = barriers;
  freeBeams_ = beams;
  freeGateways_ = gateways;
  nextZ_ = t::kCourseFirstRowZ;
  gatewayDue_ = t::kGatewayFirstZ;
}

void ObstacleCourse::TakeUpPillars() {
  // The manager placed them at its start-up, before this first frame step.
  for (game::Pillars* pillar : engine().FindComponents<game::Pillars>()) {
    pillar->gameObject().SetActive(false);
    pillars_.emplace_back(pillar->gameObject());
  }
  pillarsTaken_ = true;
}

void ObstacleCourse::OnFrame() {
  if (!pillarsTaken_) TakeUpPillars();
  const game::Swipes* runner = game::Swipes::instance.get();
  if (!runner) return;
  const float z = runner->transform().position().z;
  while (!rows_.empty() && rows_.front().plan.z < z - t::kCourseBehind) {
    TakeUp(rows_.front());
    rows_.erase(rows_.begin());
  }
  // A continue: what the runner stopped in, and what comes right after it, is no longer in its way.
  if (runnerSeen_ && wasOver_ && !runner->isGameover) ClearAfterContinue(z);
  runnerSeen_ = true;
  wasOver_ = runner->isGameover;
  if (laysAhead) LayAhead(z);
  if (!runner->isGameover) Meet(z);
  ShapeGold();
}

void ObstacleCourse::LayAhead(float runnerZ) {
  while (nextZ_ < runnerZ + t::kCourseHorizon) {
    // Planned at the distance run, which a moved world no longer shows in z.
    const double distance = nextZ_ - shifted_;
    RowPlan row = PlanRow(static_cast<float>(distance), random_);
    const float gap = GapAfter(row);
    row.z = nextZ_;
    if (laidLog) laidLog->push_back({distance, row, 0.0f});
    Lay(row);
    if (laidLog) laidLog->back().pillarAt = lastPillarAt_;
    // A gateway in the middle of the gap, where neither row's move is under way.
    const float gatewayZ = nextZ_ + 0.5f * gap;
    if (distance + 0.5 * gap >= gatewayDue_ && ClearOfTunnels(gatewayZ)) {
      RowPlan gate;
      gate.z = gatewayZ;
      gate.gateway = true;
      Lay(gate);
      gatewayDue_ = distance + 0.5 * gap + t::kGatewayEvery;
    }
    nextZ_ += gap;
  }
}

bool ObstacleCourse::ClearOfTunnels(float z) const {
  for (const GameObject* tunnel : engine().FindAllByTag("Tunnel"))
    if (const auto* box = tunnel->GetComponent<physics::BoxCollider>()) {
      const physics::Aabb b = box->WorldShape().Bounds();
      if (z > b.min.z - t::kGatewayTunnelClearance && z < b.max.z + t::kGatewayTunnelClearance) return false;
    }
  return true;
}

void ObstacleCourse::ClearAfterContinue(float runnerZ) {
  for (auto row = rows_.begin(); row != rows_.end();) {
    const float ahead = row->plan.z - runnerZ;
    if (ahead < -t::kContinueClearance || ahead > t::kContinueClearance + t::kContinueLeadSeconds * t::kTopSpeed) {
      ++row;
      continue;
    }
    TakeUp(*row);
    row = rows_.erase(row);
    rowsChanged_ = true;  // gold shaped to it lies as its group was made again
  }
}

void ObstacleCourse::OnWorldShifted(engine::Vec3 offset) {
  nextZ_ += offset.z;
  // Going back along the track makes this negative, so subtracting it restores the distance: after
  // a shift of -1000, a nextZ_ of 100 is planned as 1100.
  shifted_ += offset.z;
  for (Laid& row : rows_) row.plan.z += offset.z;
  // The remembered places move too, or ShapeGold would take the shift for a new placement and draw
  // the ankhs again.
  for (Shaped& group : shaped_) group.at += offset;
}

void ObstacleCourse::Lay(const RowPlan& plan) {
  Laid row;
  row.plan = plan;
  auto take = [](std::vector<engine::Ref<GameObject>>& pool) -> GameObject* {
    while (!pool.empty()) {
      GameObject* o = pool.back().get();
      pool.pop_back();
      if (o) return o;
    }
    return nullptr;
  };
  if (plan.gateway) {
    if (GameObject* gate = take(freeGateways_)) {
      gate->transform().SetPosition(Vec3(0.0f, 0.0f, plan.z));
      gate->SetActive(true);
      row.objects.emplace_back(*gate);
    }
  } else if (plan.Has(Cell::Pillar)) {
    // Drawn whether or not a pillar is free, as a continue's cleared rows free some early.
    lastPillarAt_ = random_.Value();
    if (GameObject* pillar = take(pillars_)) {
      PlacePillar(*pillar, plan, lastPillarAt_);
      row.objects.emplace_back(*pillar);
    } else {
      row.plan.lanes = {Cell::Open, Cell::Open, Cell::Open};
    }
  } else {
    for (std::size_t lane = 0; lane < 3; ++lane) {
      const Cell kind = plan.lanes[lane];
      if (kind == Cell::Open) continue;
      GameObject* o = take(kind == Cell::Barrier ? freeBarriers_ : freeBeams_);
      if (!o) {
        row.plan.lanes[lane] = Cell::Open;
        continue;
      }
      o->transform().SetPosition(Vec3(t::kLaneX[lane], 0.0f, plan.z));
      o->SetActive(true);
      row.objects.emplace_back(*o);
    }
  }
  const auto at =
      std::upper_bound(rows_.begin(), rows_.end(), plan.z, [](float z, const Laid& r) { return z < r.plan.z; });
  rows_.insert(at, std::move(row));
  rowsChanged_ = true;
}

std::vector<float> ObstacleCourse::RowZs() const {
  std::vector<float> zs;
  for (const Laid& row : rows_) zs.push_back(row.plan.z);
  return zs;
}

void ObstacleCourse::PlacePillar(GameObject& pillar, const RowPlan& row, float at) {
  auto* shuttle = pillar.GetComponent<game::Pillars>();
  const float sideX = t::kLaneX[row.PillarSide()];
  if (shuttle && shuttle->pointA && shuttle->pointB) {
    shuttle->pointA->transform().SetPosition(Vec3(sideX, 0.0f, row.z));
    shuttle->pointB->transform().SetPosition(Vec3(0.0f, 0.0f, row.z));
  }
  // Anywhere on its way: rows of pillars do not march in step.
  pillar.transform().SetPosition(Vec3(sideX * at, 0.0f, row.z));
  pillar.SetActive(true);
}

void ObstacleCourse::TakeUp(Laid& row) {
  for (engine::Ref<GameObject>& ref : row.objects) {
    GameObject* o = ref.get();
    if (!o) continue;
    o->SetActive(false);
    if (o->GetComponent<game::Pillars>()) pillars_.push_back(ref);
    else if (o->name == "Barrier") freeBarriers_.push_back(ref);
    else if (o->name == "Gateway") freeGateways_.push_back(ref);
    else freeBeams_.push_back(ref);
  }
  row.objects.clear();
}

void ObstacleCourse::Meet(float runnerZ) {
  for (Laid& row : rows_) {
    if (row.plan.z > runnerZ + 1.0f) break;
    if (row.met || row.objects.empty()) continue;
    row.met = true;
    ++met_.rows;
    if (row.plan.Has(Cell::Pillar)) ++met_.pillar;
    if (row.plan.Has(Cell::Barrier)) ++met_.barrier;
    if (row.plan.Has(Cell::Beam)) ++met_.beam;
  }
}

// The first row in z order that affects the coin's lane decides; with none, the coin keeps `own`.
// The arc is a parabola over the ground covered in a jump at top speed: the full apex is added at
// the row, three quarters of it halfway to the edge, and nothing at the edge.
float ObstacleCourse::CoinHeight(float x, float z, float own) const {
  const std::size_t lane = static_cast<std::size_t>(NearestLane(x));
  const float halfJump = 0.5f * t::kJumpSeconds * t::kTopSpeed;
  for (const Laid& row : rows_) {
    const float dz = z - row.plan.z;
    if (std::fabs(dz) >= halfJump) continue;
    const Cell kind = row.plan.lanes[lane];
    // Over a barrier the coins follow a jump's feet, at the body's middle; under a beam they
    // lie low enough for the rolled body.
    if (kind == Cell::Barrier) return t::kCoinHeight + t::kJumpApex * (1.0f - (dz / halfJump) * (dz / halfJump));
    if (kind == Cell::Beam && std::fabs(dz) < t::kCoinsUnderBeamReach) return t::kCoinUnderBeam;
  }
  return own;
}

void ObstacleCourse::ShapeGold() {
  game::GoldObjectPooler* pool = gold.get();
  if (!pool) return;
  shaped_.resize(pool->pooledObjects.size());
  for (std::size_t i = 0; i < pool->pooledObjects.size(); ++i) {
    GameObject* g = pool->pooledObjects[i].get();
    Shaped& s = shaped_[i];
    const bool wasShown = s.shown;
    s.shown = g && g->activeInHierarchy();
    if (!s.shown) continue;
    auto* group = g->GetComponent<game::GoldGroup>();
    if (!group) continue;
    const Vec3 at = g->transform().position();
    const bool placed = !wasShown || at != s.at;
    if (!s.seen) {
      for (const engine::Ref<GameObject>& coin : group->golds)
        s.heights.push_back(coin ? coin->transform().localPosition().y : 0.0f);
      s.seen = true;
    } else if (!rowsChanged_ && !placed) {
      continue;
    }
    s.at = at;
    if (placed) {
      PlacedGold log{at.z - shifted_, at.x, at.y, g->name, {}};
      for (const engine::Ref<GameObject>& pickup : group->golds)
        if (pickup && pickup->tag == "Ankh") {
          pickup->SetActive(keys_.Value() < t::kAnkhKeptChance);
          log.ankhs.push_back(pickup->activeSelf());
        }
      if (goldLog) goldLog->push_back(std::move(log));
    }
    for (std::size_t c = 0; c < group->golds.size() && c < s.heights.size(); ++c) {
      GameObject* coin = group->golds[c].get();
      if (!coin) continue;
      Vec3 local = coin->transform().localPosition();
      local.y = CoinHeight(at.x, at.z + local.z, s.heights[c]);
      coin->transform().SetLocalPosition(local);
    }
  }
  rowsChanged_ = false;
}

}  // namespace content
