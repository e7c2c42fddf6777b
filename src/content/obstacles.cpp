// obstacles.cpp: pillar templates and their end points, the barriers, beams and gateways, and
// the course that moves them all from row to row.
//
// The manager stands each pillar up by -89.98 degrees about x, so the pillar is built lying
// along its own +z: a local z offset becomes height. Barriers and beams are built standing.
// Every volume is a trigger: a solid obstacle would stop the runner's capsule and pin it in
// place after a continue.
// Depends on: obstacles.h, obstacle_course.h, tuning.h, engine, physics, game (world).
#include "content/obstacles.h"

#include <string>

#include "content/obstacle_course.h"
#include "content/tuning.h"
#include "engine/engine.h"
#include "game/world/obstacles_manager.h"
#include "game/world/pillars.h"
#include "physics/colliders.h"

namespace content {

namespace {

namespace t = tuning;
using engine::GameObject;
using engine::Vec3;

engine::TemplatePtr Pillar(const std::string& name, float sideX) {
  return engine::MakeTemplate(name, [sideX](GameObject& root) {
    root.tag = "Obstacle";
    auto& volume = root.AddComponent<physics::BoxCollider>();
    volume.isTrigger = true;
    // Stood up, local z is height.
    volume.size = Vec3(t::kPillarWidth, t::kPillarWidth, t::kPillarHeight);
    volume.center = Vec3(0.0f, 0.0f, t::kPillarHeight * 0.5f + t::kObstacleLift);
    root.AddChild("Sandstone Pillar");
    root.AddComponent<game::Pillars>();
    // Placed on the middle lane: it sets off for the side lane and back.
    auto& ends = root.AddComponent<PillarEnds>();
    ends.offsetA = Vec3(sideX, 0.0f, 0.0f);
    ends.offsetB = Vec3(0.0f);
  });
}

}  // namespace

void PillarEnds::OnCreate() {
  auto* pillar = gameObject().GetComponent<game::Pillars>();
  if (!pillar) return;
  const Vec3 place = transform().position();
  GameObject& a = engine().CreateObject(gameObject().name + " Point A");
  a.transform().SetPosition(place + offsetA);
  GameObject& b = engine().CreateObject(gameObject().name + " Point B");
  b.transform().SetPosition(place + offsetB);
  pillar->pointA = a;
  pillar->pointB = b;
}

std::vector<engine::TemplatePtr> PillarTemplates() {
  // Shuffled by the manager: which side is free changes from row to row at random.
  return {Pillar("Pillar West", t::kLaneX[0]), Pillar("Pillar East", t::kLaneX[2])};
}

// A standing obstacle `width` across between heights `bottom` and `top`, hidden until the
// course lays it on a row; `look` names its model.
GameObject& StandingObstacle(GameObject& parent, const std::string& name, const std::string& look, float width,
                             float bottom, float top, float depth) {
  GameObject& root = parent.AddChild(name);
  root.tag = "Obstacle";
  auto& volume = root.AddComponent<physics::BoxCollider>();
  volume.isTrigger = true;
  volume.size = Vec3(width, top - bottom, depth);
  volume.center = Vec3(0.0f, 0.5f * (bottom + top), 0.0f);
  root.AddChild(look);
  root.SetActive(false);
  return root;
}

void BuildObstacles(GameObject& parent, engine::Ref<game::GoldObjectPooler> gold) {
  GameObject& managerObject = parent.AddChild("Obstacles Manager");
  auto& manager = managerObject.AddComponent<game::ObstaclesManager>();
  const std::vector<engine::TemplatePtr> kinds = PillarTemplates();
  // All placed out of the way; the course takes them up at its first frame.
  GameObject& park = managerObject.AddChild("Pillar Park");
  park.transform().SetPosition(Vec3(0.0f, 0.0f, t::kPillarParkZ));
  for (int i = 0; i < t::kPillarCopies; ++i) {
    // The manager places one copy per template slot, so the list is as long as the copies.
    manager.pillars.push_back(kinds[static_cast<std::size_t>(i) % kinds.size()]);
    manager.pillarsPositions.emplace_back(park);
  }

  GameObject& courseObject = parent.AddChild("Obstacle Course");
  auto& course = courseObject.AddComponent<ObstacleCourse>();
  course.gold = gold;
  for (int i = 0; i < t::kBarrierCopies; ++i)
    course.barriers.emplace_back(StandingObstacle(courseObject, "Barrier", "Low Wall", t::kLaneObstacleWidth,
                                                  t::kObstacleLift, t::kBarrierHeight, t::kBarrierDepth));
  for (int i = 0; i < t::kBeamCopies; ++i)
    course.beams.emplace_back(StandingObstacle(courseObject, "Beam", "Lintel", t::kLaneObstacleWidth, t::kBeamBottom,
                                               t::kBeamTop, t::kBeamDepth));
  // The face over the gateway's opening; its posts stand beside the way and touch nothing.
  for (int i = 0; i < t::kGatewayCopies; ++i)
    course.gateways.emplace_back(StandingObstacle(courseObject, "Gateway", "Temple Gateway", t::kGatewayWidth,
                                                  t::kGatewayOpening, t::kGatewayTop, t::kGatewayDepth));
}

}  // namespace content
