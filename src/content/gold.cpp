// gold.cpp: gold-group templates, the gold pool and the gold spawner.
// Depends on: gold.h, tuning.h, engine, physics, game (world).
#include "content/gold.h"

#include <cmath>
#include <string>

#include "content/tuning.h"
#include "game/world/ankh.h"
#include "game/world/gold.h"
#include "game/world/gold_group.h"
#include "game/world/gold_object_pooler.h"
#include "game/world/objects_manager.h"
#include "physics/colliders.h"

namespace content {

namespace {

namespace t = tuning;
using engine::GameObject;
using engine::Vec3;

GameObject& Pickup(GameObject& group, const std::string& name, const std::string& tag, Vec3 at) {
  GameObject& pickup = group.AddChild(name);
  pickup.tag = tag;
  pickup.transform().SetLocalPosition(at);
  auto& sphere = pickup.AddComponent<physics::SphereCollider>();
  sphere.radius = t::kCoinRadius;
  sphere.isTrigger = true;
  return pickup;
}

// Heights of the coins along a group; the group's volume spans them all.
void BuildGroup(GameObject& root, const float* heights, int count, bool withAnkh) {
  auto& group = root.AddComponent<game::GoldGroup>();
  for (int i = 0; i < count; ++i) {
    GameObject& coin = Pickup(root, "Coin", "Gold", Vec3(0.0f, heights[i], t::kCoinSpacing * static_cast<float>(i)));
    coin.AddComponent<game::Gold>();
    group.golds.emplace_back(coin);
  }
  if (withAnkh) {
    GameObject& ankh =
        Pickup(root, "Ankh", "Ankh", Vec3(0.0f, t::kCoinHeight, t::kCoinSpacing * static_cast<float>(count)));
    ankh.AddComponent<game::Ankh>().speed = t::kAnkhSpin;
    group.golds.emplace_back(ankh);  // comes back with the coins when the group is reused
  }
  // The group's volume is a thin slab just past its last pickup, across every lane: the runner
  // passes through it in whichever lane it dodged to, after it had its chance at the coins, so
  // every group is retired and returns to the pool. (A group the runner never entered would
  // stay out behind it for good, and after two minutes the pool would be empty.)
  const float end = t::kCoinSpacing * static_cast<float>(count + (withAnkh ? 1 : 0));
  auto& volume = root.AddComponent<physics::BoxCollider>();
  volume.isTrigger = true;
  volume.size = Vec3(t::kGroupSlabWidth, t::kGroupSlabHeight, 0.5f);
  volume.center = Vec3(0.0f, 0.5f * t::kGroupSlabHeight, end);
}

}  // namespace

std::vector<engine::TemplatePtr> GoldGroups() {
  static const std::vector<float> kLine(t::kCoinsPerLine, t::kCoinHeight);
  static const std::vector<float> kArc = [] {
    std::vector<float> heights;
    for (int i = 0; i < t::kCoinsPerLine; ++i)
      heights.push_back(t::kCoinHeight + (t::kArcTop - t::kCoinHeight) *
                                             std::sin(3.14159265f * static_cast<float>(i) / (t::kCoinsPerLine - 1)));
    return heights;
  }();
  const engine::TemplatePtr line = engine::MakeTemplate(
      "Gold Line", [](GameObject& root) { BuildGroup(root, kLine.data(), t::kCoinsPerLine, false); });
  const engine::TemplatePtr arc = engine::MakeTemplate(
      "Gold Arc", [](GameObject& root) { BuildGroup(root, kArc.data(), t::kCoinsPerLine, false); });
  const engine::TemplatePtr ankh = engine::MakeTemplate(
      "Gold Line With Ankh", [](GameObject& root) { BuildGroup(root, kLine.data(), t::kCoinsPerLine - 2, true); });
  // One group in six ends in an ankh; the course keeps the key on few of their placements.
  return {line, arc, line, arc, line, ankh};
}

Gold BuildGold(GameObject& parent) {
  auto& pool = parent.AddChild("Gold Pool").AddComponent<game::GoldObjectPooler>();
  pool.objectToPool = GoldGroups();
  pool.amountToPool = t::kGoldPoolSize;
  pool.goldIndex = 0;

  GameObject& spawnerObject = parent.AddChild("Gold Spawner");
  auto& spawner = spawnerObject.AddComponent<game::ObjectsManager>();
  spawner.startSpawn = t::kGoldFirstSpawn;
  spawner.spawnEverySec = t::kGoldSpawnEvery;
  spawner.zPos = t::kGoldStartZ;
  // Each lane several times: the spawner's z step grows with the number of points.
  for (int repeat = 0; repeat < t::kGoldPointsPerLane; ++repeat)
    for (int lane = 0; lane < 3; ++lane) {
      GameObject& point = spawnerObject.AddChild("Gold Point Lane " + std::to_string(lane));
      point.transform().SetPosition(Vec3(t::kLaneX[lane], 0.0f, 0.0f));
      spawner.objectsPosition.emplace_back(point);
    }
  spawnerObject.SetActive(false);
  return {&pool, &spawnerObject};
}

}  // namespace content
