// A minute of headless play on a small level built from the track's parts: a runner on a
// floor, a pool of track pieces, a gold pool with spawn points, two pillars and a mummy.
#include <gtest/gtest.h>

#include "common/temp_directory.h"
#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "game/data/data_management.h"
#include "game/flow/gameplay_controller.h"
#include "game/input/swipes_controller.h"
#include "game/runner/player.h"
#include "game/runner/swipes.h"
#include "game/world/environment_system.h"
#include "game/world/environment_system_pooling.h"
#include "game/world/gold_group.h"
#include "game/world/gold_object_pooler.h"
#include "game/world/mummy.h"
#include "game/world/mummy_manager.h"
#include "game/world/objects_manager.h"
#include "game/world/obstacles_manager.h"
#include "game/world/pillars.h"
#include "physics/character_body.h"
#include "physics/colliders.h"

namespace worldtest {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;

// Hands back the object itself, so a call can serve as a bare marker (lanes, pillar end points) or
// go on to take components, as the floor and the mummy spawn do. Names may repeat: the level has
// two "Point A" objects, so they are passed on by reference and not looked up by name.
GameObject& Point(engine::Engine& e, const std::string& name, Vec3 at) {
  GameObject& o = e.CreateObject(name);
  o.transform().SetPosition(at);
  return o;
}

void TriggerBox(GameObject& o, Vec3 size) {
  auto& box = o.AddComponent<physics::BoxCollider>();
  box.size = size;
  box.isTrigger = true;
}

engine::TemplatePtr RunnerTemplate() {
  return engine::MakeTemplate(
      "DEFAULT BOY",
      [](GameObject& root) {
        root.tag = "Player";
        root.AddComponent<physics::CharacterBody>().center = Vec3(0, 1, 0);
        root.AddComponent<engine::Animator>();
        // One source is added before the two components that use it, so both play through the same
        // AudioSource.
        auto& source = root.AddComponent<engine::AudioSource>();
        auto& runner = root.AddComponent<game::Swipes>();
        runner.maxSpeed = 6.0f;
        runner.accelaration = 2.0f;
        runner.isGameover = false;
        runner.audioSource = source;
        root.AddComponent<game::Player>().audioSource = source;
      },
      Vec3(0, 0.1f, 0));
}

// A gold group: a trigger volume along its lane with three coins in a row.
engine::TemplatePtr GoldGroupTemplate() {
  return engine::MakeTemplate("gold group", [](GameObject& root) {
    TriggerBox(root, Vec3(1.5f, 3, 4));
    auto& group = root.AddComponent<game::GoldGroup>();
    for (int i = 0; i < 3; ++i) {
      GameObject& coin = root.AddChild("coin");
      coin.tag = "Gold";
      // Coins sit at z -1.5, 0 and 1.5. With 0.6 cubes the outer ones reach 1.8, still inside the
      // group's own volume, which ends at 2.
      coin.transform().SetLocalPosition(Vec3(0, 1, -1.5f + 1.5f * i));
      TriggerBox(coin, Vec3(0.6f));
      group.golds.push_back(coin);
    }
  });
}

TEST(TrackPlay, AMinuteOfPlayCollectsGoldEndsOnAPillarAndStopsTheMummy) {
  // Declared before the engine and so destroyed after it: the data directory outlives everything
  // that might use it.
  const ankhtest::TempDirectory folder("ankh-track-play");
  engine::EngineConfig config;
  // A fixed seed makes the engine's random draws, the pillar shuffle among them, the same on every
  // run.
  config.seed = 11;
  config.dataDirectory = folder.path();
  engine::Engine e(config);

  // Filled in by the level's build function and read by the checks at the end, so it holds only as
  // long as the level is not built again.
  GameObject* panel = nullptr;
  e.RegisterLevel("Gameplay", [&](engine::Engine& en) {
    en.CreateObject("Data Management").AddComponent<game::DataManagement>();
    GameObject& floor = Point(en, "floor", Vec3(0, -0.1f, 990));
    // The top is at y 0 and the length runs from z -20 to 2000, which covers the mummy's start at
    // -8 and far more than a minute's run at 6 units a second.
    floor.AddComponent<physics::BoxCollider>().size = Vec3(10, 0.2f, 2020);
    en.CreateObject("SwipeController").AddComponent<game::SwipesController>();
    auto& controller = en.CreateObject("GameplayController").AddComponent<game::GameplayController>();
    panel = &en.CreateObject("Game Over Panel");
    // Starts hidden, so finding it active at the end shows that the game over opened it.
    panel->SetActive(false);
    controller.gameOverPanel = *panel;
    en.Instantiate(*RunnerTemplate());

    // Track pieces shown ahead from a pool, as scenery beside the lanes.
    auto piece = engine::MakeTemplate("track piece", [](GameObject& root) {
      root.AddChild("wall").AddComponent<physics::BoxCollider>().size = Vec3(1, 3, 150);
    });
    auto& pool = en.CreateObject("track pool").AddComponent<game::EnvironmentSystemPooling>();
    pool.objectToPool = piece;
    pool.amountToPool = 4;
    auto& spawner = en.CreateObject("track spawner").AddComponent<game::EnvironmentSystem>();
    spawner.environmentPosition = {Point(en, "beside the track", Vec3(8, 0, 0))};
    spawner.spawnEverySec = 5.0f;

    // Gold: every spawn point in the middle lane, placed as fast as the runner runs.
    auto& goldPool = en.CreateObject("gold pool").AddComponent<game::GoldObjectPooler>();
    goldPool.objectToPool = {GoldGroupTemplate()};
    goldPool.amountToPool = 6;
    auto& gold = en.CreateObject("gold spawner").AddComponent<game::ObjectsManager>();
    // Three markers at the same place, so whichever one is used, the gold's lane stays at x 0.
    for (int i = 0; i < 3; ++i) gold.objectsPosition.push_back(Point(en, "lane", Vec3(0, 0, 0)));
    gold.zPos = 12.0f;
    gold.startSpawn = 0.5f;
    gold.spawnEverySec = 0.3f;

    // Two pillars shuttling across the middle lane, far down the track.
    Ref<GameObject> a = Point(en, "Point A", Vec3(-0.4f, 1, 150));
    Ref<GameObject> b = Point(en, "Point B", Vec3(0.4f, 1, 150));
    Ref<GameObject> c = Point(en, "Point A", Vec3(-0.4f, 1, 230));
    Ref<GameObject> d = Point(en, "Point B", Vec3(0.4f, 1, 230));
    auto pillar = [](Ref<GameObject> from, Ref<GameObject> to) {
      // The end points are captured by value because the copies are placed at start-up, when the
      // build function's locals are gone.
      return engine::MakeTemplate("pillar", [from, to](GameObject& root) {
        root.tag = "Obstacle";
        TriggerBox(root, Vec3(0.8f, 0.8f, 4));  // stood up: 4 tall
        auto& p = root.AddComponent<game::Pillars>();
        p.pointA = from;
        p.pointB = to;
      });
    };
    auto& obstacles = en.CreateObject("obstacles").AddComponent<game::ObstaclesManager>();
    // The first position takes the first template before any shuffle, so the pillar at z 150
    // shuttles there under any seed. The second may draw either template. One tied to a and b
    // would drift from z 230 towards 150, but at 0.7 units a second it covers at most 42 units in
    // the minute and stays beyond z 187.
    obstacles.pillars = {pillar(a, b), pillar(c, d)};
    obstacles.pillarsPositions = {a, c};

    // The mummy comes out behind the runner.
    auto mummy = engine::MakeTemplate("Mummy", [](GameObject& root) {
      root.AddComponent<physics::CharacterBody>().center = Vec3(0, 1, 0);
      root.AddComponent<engine::Animator>();
      auto& m = root.AddComponent<game::Mummy>();
      // Both limits are below the runner's 6 and 2; the gap check at the end relies on the mummy
      // never catching up.
      m.maxSpeed = 5.0f;
      m.accelaration = 1.0f;
    });
    auto& manager = Point(en, "mummy spawn", Vec3(0, 0.1f, -8)).AddComponent<game::MummyManager>();
    manager.mummy = mummy;
  });
  e.LoadLevelNow("Gameplay");

  // Press, drag and release, with a frame after each of the first two so that the game sees them
  // apart. The release is picked up by the next frame the caller runs.
  auto swipe = [&](Vec2 direction) {
    e.input().MouseDown(Vec2(540, 960));
    e.Frame(1.0 / 60);
    e.input().MouseMove(Vec2(540, 960) + direction * 150.0f);
    e.Frame(1.0 / 60);
    e.input().MouseUp(Vec2(540, 960) + direction * 150.0f);
  };
  float lowestMummyDistance = 1e9f;
  for (int second = 0; second < 60; ++second) {
    // All three swipes come long before the first pillar: at 6 units a second z 150 is at least 25
    // seconds away, so the runner is back in the middle lane by then.
    if (second == 6) swipe(Vec2(1, 0));   // out of the gold's lane
    if (second == 8) swipe(Vec2(-1, 0));  // and back
    if (second == 10) swipe(Vec2(0, 1));  // a jump
    e.RunFrames(60, 1.0 / 60);
    // Sampled once a second, and only while both exist, since the mummy comes out during play.
    if (game::Mummy::instance && game::Swipes::instance)
      lowestMummyDistance = std::min(lowestMummyDistance, game::Swipes::instance->transform().position().z -
                                                              game::Mummy::instance->transform().position().z);
  }

  game::Swipes& runner = *game::Swipes::instance;
  EXPECT_GT(game::DataManagement::instance->coinScore, 10);  // gold was collected
  EXPECT_TRUE(runner.isGameover);                            // a pillar ended the run
  EXPECT_TRUE(panel->activeSelf());
  // With time stopped the remaining frames move nothing, so the positions below are still those of
  // the moment the run ended.
  EXPECT_EQ(e.TimeScale(), 0.0f);
  EXPECT_GT(runner.transform().position().z, 140.0f);
  // The first pillar's near face is at z 149.6, so the runner's centre stops short of 150. Ending
  // on the second pillar would put it near 230.
  EXPECT_LT(runner.transform().position().z, 150.0f);
  ASSERT_TRUE(game::Mummy::instance);
  EXPECT_FALSE(game::Mummy::instance->isMoving);  // and the mummy stopped for good
  // Exactly one, although frames keep running after the game over: the trigger must not fire again
  // on each of them.
  EXPECT_EQ(game::Mummy::instance->anim->TriggerCount("AfterDeath"), 1u);
  EXPECT_GT(lowestMummyDistance, 0.0f);
  std::size_t shown = 0;
  for (const auto& p : game::EnvironmentSystemPooling::SharedInstance->pooledObjects)
    shown += p && p->activeInHierarchy();
  EXPECT_GE(shown, 3u);  // track pieces came out of the pool
}

}  // namespace
}  // namespace worldtest
