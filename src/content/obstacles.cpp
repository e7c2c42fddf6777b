// obstacles.cpp: pillar templates, their end points and their rows.
//
// The manager stands each copy up by -89.98 degrees about x, so the models are built lying
// along their own +z: a local z offset becomes height. The volumes are triggers: a solid
// pillar would stop the runner's capsule and pin it in place after a continue.
// Depends on: obstacles.h, tuning.h, engine, physics, game (world).
#include "content/obstacles.h"

#include <string>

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

constexpr float kLaneDistance = 2.5f;

engine::TemplatePtr Pillar(const std::string& name, float sideX) {
  return engine::MakeTemplate(name, [sideX](GameObject& root) {
    root.tag = "Obstacle";
    auto& volume = root.AddComponent<physics::BoxCollider>();
    volume.isTrigger = true;
    // Stood up, local z is height. The volume starts a little above the floor: it still meets
    // the runner's body, but not the floor's, so a shuttling pillar costs no contact test
    // against the ground it stands on, frame after frame.
    volume.size = Vec3(t::kPillarWidth, t::kPillarWidth, t::kPillarHeight);
    volume.center = Vec3(0.0f, 0.0f, t::kPillarHeight * 0.5f + t::kPillarLift);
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
  return {Pillar("Pillar West", -kLaneDistance), Pillar("Pillar East", kLaneDistance)};
}

void BuildObstacles(GameObject& parent) {
  GameObject& managerObject = parent.AddChild("Obstacles Manager");
  auto& manager = managerObject.AddComponent<game::ObstaclesManager>();
  const std::vector<engine::TemplatePtr> kinds = PillarTemplates();
  for (int row = 0; row < t::kPillarRows; ++row) {
    // The manager places one copy per template slot, so the list is as long as the rows.
    manager.pillars.push_back(kinds[static_cast<std::size_t>(row) % kinds.size()]);
    GameObject& place = managerObject.AddChild("Pillar Row " + std::to_string(row));
    place.transform().SetPosition(
        Vec3(0.0f, 0.0f, t::kPillarFirstRowZ + t::kPillarRowSpacing * static_cast<float>(row)));
    manager.pillarsPositions.emplace_back(place);
  }
}

}  // namespace content
