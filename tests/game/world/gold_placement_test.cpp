// gold_placement_test.cpp: gold groups laid along the track by the timed spawner and retired
// by their own routines, in a level built as the gameplay level builds it: the gold pool, the
// spawner with its spawn points, the runner with its character body, and bodies that walk
// into a group's trigger volume through real physics contacts.
// Depends on: game/world (objects_manager, gold_group, gold_object_pooler, gold,
// collect_gold), physics (colliders, character body), engine, test_engine.h, GoogleTest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/random.h"
#include "game/common/test_engine.h"
#include "game/world/alternatives/collect_gold.h"
#include "game/world/gold.h"
#include "game/world/gold_group.h"
#include "game/world/gold_object_pooler.h"
#include "game/world/objects_manager.h"
#include "physics/character_body.h"
#include "physics/colliders.h"
#include "physics/rigid_body.h"

namespace game {
namespace {

using engine::GameObject;
using engine::TemplatePtr;
using engine::Vec3;

// Notes the frame of every entry into a gold group's volume. On the runner it also stands in
// for the contact handler's pickup: a coin it touches is hidden.
class ContactLog : public engine::Component {
 public:
  explicit ContactLog(bool picksUpGold) : picksUpGold_(picksUpGold) {}
  void OnTriggerEnter(engine::Collider& other) override {
    GameObject& o = other.gameObject();
    if (o.tag == "GoldGroup") groupEntries.push_back(engine().FrameCount());
    if (picksUpGold_ && o.tag == "Gold") o.SetActive(false);
  }
  std::vector<std::uint64_t> groupEntries;

 private:
  bool picksUpGold_;
};

// Stands in for the run controller, which makes the runner at its own start-up.
class RunStarter : public engine::Component {
 public:
  explicit RunStarter(TemplatePtr runner) : runner_(std::move(runner)) {}
  void OnStart() override { engine().Instantiate(*runner_); }

 private:
  TemplatePtr runner_;
};

TemplatePtr RunnerTemplate() {
  return engine::MakeTemplate(
      "DEFAULT BOY",
      [](GameObject& root) {
        root.tag = "Player";
        root.AddComponent<physics::CharacterBody>().center = Vec3(0.0f, 1.0f, 0.0f);
        root.AddComponent<ContactLog>(true);
      },
      Vec3(0.0f, 0.0f, -100.0f));
}

// A gold group as the content makes one: a trigger volume on the root and a row of coins,
// spheres and boxes in turn, coin i at (-2 + 2i, 1, -1 + i) in the group's own frame.
TemplatePtr GoldGroupTemplate(int coins) {
  return engine::MakeTemplate("Gold Row", [coins](GameObject& root) {
    root.tag = "GoldGroup";
    auto& volume = root.AddComponent<physics::BoxCollider>();
    volume.isTrigger = true;
    volume.center = Vec3(0.0f, 1.0f, 0.0f);
    volume.size = Vec3(6.0f, 2.0f, 4.0f);
    root.AddComponent<CollectGold>();
    auto& group = root.AddComponent<GoldGroup>();
    for (int i = 0; i < coins; ++i) {
      GameObject& coin = root.AddChild("Coin");
      coin.tag = "Gold";
      coin.transform().SetLocalPosition(Vec3(-2.0f + 2.0f * i, 1.0f, -1.0f + i));
      if (i % 2 == 0) {
        auto& sphere = coin.AddComponent<physics::SphereCollider>();
        sphere.isTrigger = true;
        sphere.radius = 0.4f;
      } else {
        auto& box = coin.AddComponent<physics::BoxCollider>();
        box.isTrigger = true;
        box.size = Vec3(0.6f);
      }
      coin.AddComponent<Gold>();
      group.golds.emplace_back(coin);
    }
  });
}

// A small body that walks into groups, tagged as the case needs: moved by hand, so its rigid
// body is kinematic (it makes the walker a body that the groups' volumes hear).
GameObject& MakeWalker(engine::Engine& e, const char* tag, Vec3 at) {
  GameObject& o = e.CreateObject(tag);
  o.tag = tag;
  o.transform().SetPosition(at);
  o.AddComponent<physics::RigidBody>().isKinematic = true;
  auto& box = o.AddComponent<physics::BoxCollider>();
  box.isTrigger = true;
  box.center = Vec3(0.0f, 1.0f, 0.0f);
  box.size = Vec3(0.5f);
  o.AddComponent<ContactLog>(false);
  return o;
}

struct LevelConfig {
  std::vector<Vec3> spawnPoints{Vec3(0.0f, 0.0f, -30.0f)};
  bool missingSpawnPoint = false;  // an entry whose object is gone
  float startSpawn = 0.0f;
  float spawnEverySec = 1000.0f;  // by default one placement, in the first frame
  float zPos = 50.0f;
  std::int32_t amountToPool = 2;
  int coins = 3;
  bool withPool = true;
  bool withSpawner = true;       // without it the level holds one group of its own at z 50
  bool runnerAtStartUp = false;  // the runner is made by another component's start-up
};

enum class Walker { Runner, Inside, Stranger };

// The gameplay level's gold, built and run to the end of its first frame.
struct GoldLevel {
  explicit GoldLevel(const LevelConfig& c) {
    const TemplatePtr groupTemplate = GoldGroupTemplate(c.coins);
    const TemplatePtr runnerTemplate = RunnerTemplate();
    t.e.RegisterLevel("Gameplay", [c, groupTemplate, runnerTemplate](engine::Engine& e) {
      if (c.runnerAtStartUp) e.CreateObject("Run Controller").AddComponent<RunStarter>(runnerTemplate);
      else e.Instantiate(*runnerTemplate);
      if (c.withPool) {
        auto& pooler = e.CreateObject("Gold Pooler").AddComponent<GoldObjectPooler>();
        pooler.objectToPool = {groupTemplate};
        pooler.amountToPool = c.amountToPool;
      }
      if (c.withSpawner) {
        auto& spawner = e.CreateObject("Objects Manager").AddComponent<ObjectsManager>();
        for (std::size_t i = 0; i < c.spawnPoints.size(); ++i) {
          GameObject& point = e.CreateObject("Spawn Point " + std::to_string(i));
          point.transform().SetPosition(c.spawnPoints[i]);
          spawner.objectsPosition.emplace_back(point);
        }
        if (c.missingSpawnPoint) spawner.objectsPosition.emplace_back();
        spawner.startSpawn = c.startSpawn;
        spawner.spawnEverySec = c.spawnEverySec;
        spawner.zPos = c.zPos;
      } else {
        e.Instantiate(*groupTemplate, Vec3(0.0f, 0.0f, 50.0f), engine::Identity());
      }
      MakeWalker(e, "InsidePlayer", Vec3(10.0f, 0.0f, -100.0f));
      MakeWalker(e, "Obstacle", Vec3(20.0f, 0.0f, -100.0f));
    });
    t.e.LoadLevelNow("Gameplay");
    spawner = t.e.FindComponent<ObjectsManager>();
    pool = t.e.FindComponent<GoldObjectPooler>();
    t.e.Frame(test::kFrame);
    runner = t.e.FindByTag("Player");
    walkers[Walker::Runner] = runner;
    walkers[Walker::Inside] = t.e.FindByTag("InsidePlayer");
    walkers[Walker::Stranger] = t.e.FindByTag("Obstacle");
    if (!c.withSpawner) {
      group = t.e.FindByTag("GoldGroup");
    } else if (pool && !pool->pooledObjects.empty()) {
      group = pool->pooledObjects[0].get();
    }
  }

  void RunTo(std::uint64_t frame) {
    while (t.e.FrameCount() < frame) t.e.Frame(test::kFrame);
  }
  bool Shown(int index) const { return pool->pooledObjects[index]->activeInHierarchy(); }
  ContactLog& Contacts(Walker w) { return *walkers[w]->GetComponent<ContactLog>(); }

  // Moves `who` into the group just before `frame`, so that the group hears it in that
  // frame's physics step (frames 1, 7, 13, ... have no step at 60 fps).
  void Enter(const std::vector<Walker>& who, std::uint64_t frame) {
    RunTo(frame - 1);
    const Vec3 at = group->transform().position();
    for (Walker w : who) {
      if (w == Walker::Runner) {
        // Onto the first coin, which it picks up.
        auto* body = runner->GetComponent<physics::CharacterBody>();
        body->Move(at + Vec3(-2.0f, 0.0f, -1.0f) - runner->transform().position());
      } else {
        const float z = w == Walker::Inside ? -1.5f : 1.5f;
        walkers[w]->transform().SetPosition(at + Vec3(1.0f, 0.0f, z));
      }
    }
    t.e.Frame(test::kFrame);
    for (Walker w : who) EXPECT_EQ(Contacts(w).groupEntries, std::vector<std::uint64_t>{frame}) << "entry not heard";
  }

  test::TestEngine t;
  ObjectsManager* spawner = nullptr;
  GoldObjectPooler* pool = nullptr;
  GameObject* runner = nullptr;
  GameObject* group = nullptr;
  std::map<Walker, GameObject*> walkers;
};

// Where one placement call leaves the group and zPos: the same float additions as the game.
struct Step {
  float placedAt;
  float zPosAfter;
};
Step Placement(float zPos, int spawnPoints) {
  float last = 0.0f;
  for (int i = 0; i < spawnPoints; ++i) {
    last = zPos;
    zPos += 0.6f;
  }
  return {last, zPos};
}

// ---- ObjectsManager ----------------------------------------------------------------------

TEST(WorldObjectsManager, PlacesGroupsStepByStepAndAnExhaustedPoolStillMovesOn) {
  const std::vector<Vec3> points{Vec3(-2.5f, 0.5f, -30.0f), Vec3(0.0f, 1.0f, -31.0f), Vec3(2.5f, 1.5f, -32.0f)};
  LevelConfig c;
  c.spawnPoints = points;
  c.startSpawn = 0.5f;
  c.spawnEverySec = 1.0f;
  c.zPos = 0.0f;
  GoldLevel level(c);
  ObjectsManager& spawner = *level.spawner;
  EXPECT_EQ(ObjectsManager::instance.get(), &spawner);
  EXPECT_EQ(spawner.player.get(), level.runner);
  ASSERT_EQ(level.pool->pooledObjects.size(), 2u);

  // The same seed by hand: the pool's two shuffles of a one-template list, then one spawn
  // point per call.
  engine::Random replay(7);
  replay.Range(0, 1);
  replay.Range(0, 1);
  const Step first = Placement(0.0f, 3), second = Placement(first.zPosAfter, 3), third = Placement(second.zPosAfter, 3);
  EXPECT_NEAR(first.placedAt, 1.2f, 1e-6f);
  EXPECT_NEAR(first.zPosAfter, 1.8f, 1e-6f);
  EXPECT_NEAR(second.placedAt, 3.0f, 1e-6f);
  EXPECT_NEAR(second.zPosAfter, 3.6f, 1e-6f);

  // Start-up in frame 1, so the first call is due half a second later, in frame 31.
  level.RunTo(30);
  EXPECT_EQ(spawner.zPos, 0.0f);
  EXPECT_FALSE(level.Shown(0));
  level.RunTo(31);
  const Vec3 p0 = points[replay.Range(0, 3)];
  EXPECT_EQ(spawner.zPos, first.zPosAfter);
  EXPECT_EQ(spawner.randomPos, Vec3(p0.x, p0.y, first.placedAt));
  ASSERT_TRUE(level.Shown(0));
  EXPECT_EQ(level.pool->pooledObjects[0]->transform().position(), spawner.randomPos);
  EXPECT_FALSE(level.Shown(1));

  level.RunTo(90);
  EXPECT_EQ(spawner.zPos, first.zPosAfter);
  level.RunTo(91);
  const Vec3 p1 = points[replay.Range(0, 3)];
  EXPECT_EQ(spawner.zPos, second.zPosAfter);
  ASSERT_TRUE(level.Shown(1));
  EXPECT_EQ(level.pool->pooledObjects[1]->transform().position(), Vec3(p1.x, p1.y, second.placedAt));

  // Both copies out: the third call shows nothing and moves nothing, but z moves on.
  level.RunTo(151);
  EXPECT_EQ(spawner.zPos, third.zPosAfter);
  EXPECT_EQ(level.pool->pooledObjects[0]->transform().position(), Vec3(p0.x, p0.y, first.placedAt));
  EXPECT_EQ(level.pool->pooledObjects[1]->transform().position(), Vec3(p1.x, p1.y, second.placedAt));
  EXPECT_EQ(level.t.e.random().draws(), 5u);
  EXPECT_EQ(level.t.e.log().total(), 0u);
}

// The gameplay level makes its runner at the run controller's start-up, after every creation
// step of the level has run: the spawner's lookup on creation finds nobody, and no gold is
// ever laid. The level has to arrange for the runner to exist when the spawner is created.
TEST(WorldObjectsManager, ARunnerMadeAtAnotherStartUpIsNeverFoundAndNoGoldIsPlaced) {
  LevelConfig c;
  c.runnerAtStartUp = true;
  c.startSpawn = 0.5f;
  c.spawnEverySec = 1.0f;
  GoldLevel level(c);
  ASSERT_NE(level.runner, nullptr);  // it is there from the first frame on
  EXPECT_FALSE(level.spawner->player);
  EXPECT_FALSE(level.spawner->IsCalling("PoolingGolds"));

  level.RunTo(600);
  EXPECT_EQ(level.spawner->zPos, 50.0f);
  EXPECT_FALSE(level.Shown(0));
  EXPECT_FALSE(level.Shown(1));
}

// Ten minutes of a runner a little slower than the placements (4.0 against 5.4 every 1.25 s),
// at quarter-second frames: the line starts 60 ahead and would end some 250 ahead, past what
// the pool can fill. It is held within the lead instead, and groups keep coming out.
TEST(WorldObjectsManager, KeepsItsLeadOverASlowerRunnerBoundedAndGoesOnPlacing) {
  LevelConfig c;
  c.spawnPoints.assign(9, Vec3(0.0f));
  c.startSpawn = 1.0f;
  c.spawnEverySec = 1.25f;
  c.zPos = -40.0f;  // the runner starts at z -100
  c.amountToPool = 40;
  GoldLevel level(c);
  auto* body = level.runner->GetComponent<physics::CharacterBody>();
  const float frame = 0.25f, speed = 4.0f;
  float mostAhead = 0.0f, lastPlaced = -1e9f;
  for (int i = 0; i < 2400; ++i) {
    body->Move(Vec3(0.0f, 0.0f, speed * frame));
    level.t.e.Frame(frame);
    const float runnerZ = level.runner->transform().position().z;
    mostAhead = std::max(mostAhead, level.spawner->zPos - runnerZ);
    for (const auto& group : level.pool->pooledObjects)
      if (group->activeInHierarchy()) lastPlaced = std::max(lastPlaced, group->transform().position().z - runnerZ);
  }
  EXPECT_GT(level.runner->transform().position().z, 2000.0f);  // it did run, through its gold
  EXPECT_LE(mostAhead, ObjectsManager::kMaxLead + 9 * ObjectsManager::kZStep + speed * frame);
  // The last frame's furthest group lies near the head of the line, not far behind it.
  EXPECT_GT(lastPlaced, ObjectsManager::kMaxLead - 10.0f);
}

struct MisconfiguredCase {
  const char* name;
  std::vector<Vec3> spawnPoints;
  bool missingSpawnPoint;
  bool withPool;
  float spawnEverySec;
  float zPosAfter;  // after the one call of the first frame (zPos starts at 50)
  bool placed;
  Vec3 placedAt;
};

void PrintTo(const MisconfiguredCase& c, std::ostream* os) { *os << c.name; }

class WorldObjectsManagerMisconfigured : public ::testing::TestWithParam<MisconfiguredCase> {};

// None may crash; the spawner goes on calling and the level runs on.
TEST_P(WorldObjectsManagerMisconfigured, DegradesWithoutStopping) {
  const MisconfiguredCase& m = GetParam();
  LevelConfig c;
  c.spawnPoints = m.spawnPoints;
  c.missingSpawnPoint = m.missingSpawnPoint;
  c.withPool = m.withPool;
  c.spawnEverySec = m.spawnEverySec;
  GoldLevel level(c);
  level.RunTo(30);  // well before any second call
  EXPECT_EQ(level.spawner->zPos, m.zPosAfter);
  if (m.withPool) {
    ASSERT_EQ(level.Shown(0), m.placed);
    if (m.placed) {
      EXPECT_EQ(level.group->transform().position(), m.placedAt);
    }
    EXPECT_FALSE(level.Shown(1));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorldObjectsManagerMisconfigured,
    ::testing::Values(
        // The loop runs zero times: zPos stays and the group goes where randomPos was left.
        MisconfiguredCase{"NoSpawnPoints", {}, false, true, 1.0f, 50.0f, true, Vec3(0.0f)},
        // The lane and height stay as they were; z moves on as usual.
        MisconfiguredCase{"SpawnPointGone", {}, true, true, 1.0f, 50.0f + 0.6f, true, Vec3(0.0f, 0.0f, 50.0f)},
        MisconfiguredCase{"NoPool", {Vec3(1.0f)}, false, false, 1.0f, 50.0f + 0.6f, false, Vec3(0.0f)},
        // Refused by the engine: no call at all.
        MisconfiguredCase{"NoPositiveInterval", {Vec3(1.0f)}, false, true, 0.0f, 50.0f, false, Vec3(0.0f)}),
    [](const ::testing::TestParamInfo<MisconfiguredCase>& info) { return std::string(info.param.name); });

// ---- GoldGroup ---------------------------------------------------------------------------

struct Entry {
  std::vector<Walker> who;
  std::uint64_t frame;
};

struct EntryCase {
  const char* name;
  int coins;
  bool withSpawner;
  std::vector<Entry> entries;
  std::uint64_t hiddenIn;  // the frame the group is hidden in; 0 for never
  std::size_t vanishLines, respawnLines;
  bool zPosJumps;
};

void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.name; }

class WorldGoldGroupEntries : public ::testing::TestWithParam<EntryCase> {};

// The group is placed in frame 1 at (0, 0, 50) and starts up in frame 2; its first Appear, in
// frame 182, is after everything here. 1.5 s is 90 frames, 2 s is 120.
TEST_P(WorldGoldGroupEntries, RetireAsTheirRoutinesSay) {
  const EntryCase& ec = GetParam();
  LevelConfig c;
  c.coins = ec.coins;
  c.withSpawner = ec.withSpawner;
  GoldLevel level(c);
  ASSERT_NE(level.group, nullptr);
  ASSERT_TRUE(level.group->activeInHierarchy());
  const std::vector<engine::Ref<GameObject>> coins = level.group->GetComponent<GoldGroup>()->golds;
  if (coins.size() > 1) coins[1]->SetActive(false);  // picked up on an earlier pass
  const float zPos = level.spawner ? level.spawner->zPos : 0.0f;

  bool runnerEntered = false;
  for (const Entry& entry : ec.entries) {
    level.Enter(entry.who, entry.frame);
    for (Walker w : entry.who) runnerEntered |= w == Walker::Runner;
  }
  if (runnerEntered && !coins.empty()) {
    EXPECT_FALSE(coins[0]->activeSelf());  // the pickup
  }

  if (ec.hiddenIn != 0) {
    level.RunTo(ec.hiddenIn - 1);
    EXPECT_TRUE(level.group->activeSelf());
    level.RunTo(ec.hiddenIn);
    EXPECT_FALSE(level.group->activeSelf());
  }
  level.RunTo(170);
  EXPECT_EQ(level.group->activeSelf(), ec.hiddenIn == 0);
  for (std::size_t i = 0; i < coins.size(); ++i)
    EXPECT_EQ(coins[i]->activeSelf(), ec.hiddenIn != 0 || i != 1) << "coin " << i;
  const engine::Log& log = level.t.e.log();
  EXPECT_EQ(log.Count("Vanish System"), ec.vanishLines);
  EXPECT_EQ(log.Count("Re-Spwan Gold Forward"), ec.respawnLines);
  EXPECT_EQ(log.total(), ec.vanishLines + ec.respawnLines);
  if (level.spawner) {
    EXPECT_EQ(level.spawner->zPos, ec.zPosJumps ? zPos + 10.0f : zPos);
  }
}

using W = Walker;
INSTANTIATE_TEST_SUITE_P(
    Cases, WorldGoldGroupEntries,
    ::testing::Values(
        EntryCase{"RunnerRetiresItAfterOneAndAHalfSeconds", 3, true, {{{W::Runner}, 10}}, 100, 3, 0, false},
        EntryCase{
            "InsidePlayerRetiresItAfterTwoSecondsAndMovesPlacementsOn", 3, true, {{{W::Inside}, 10}}, 130, 0, 3, true},
        // Hidden at 1.5 s, the group takes the waiting respawn routine with it.
        EntryCase{"BothAtOnceTheVanishEndsTheRespawn", 3, true, {{{W::Runner, W::Inside}, 10}}, 100, 3, 0, false},
        EntryCase{"RunnerHalfASecondAheadTheVanishEndsTheRespawn",
                  3,
                  true,
                  {{{W::Runner}, 10}, {{W::Inside}, 40}},
                  100,
                  3,
                  0,
                  false},
        // Both waits end in frame 130; routines resume in start order, so the respawn, started
        // first, retires the group and the vanish ends with it unheard.
        EntryCase{"InsidePlayerHalfASecondAheadTheTieGoesToTheRespawn",
                  3,
                  true,
                  {{{W::Inside}, 10}, {{W::Runner}, 40}},
                  130,
                  0,
                  3,
                  true},
        EntryCase{"AnyOtherTagDoesNothing", 3, true, {{{W::Stranger}, 10}}, 0, 0, 0, false},
        // The hide sits in the coin loop: no coins, no hide, no line; the jump comes before it.
        EntryCase{"EmptyGroupIsNeverHidden", 0, true, {{{W::Runner, W::Inside}, 10}}, 0, 0, 0, true},
        EntryCase{"WithoutASpawnerTheRespawnStillRetiresIt", 3, false, {{{W::Inside}, 10}}, 130, 0, 3, false}),
    [](const ::testing::TestParamInfo<EntryCase>& info) { return std::string(info.param.name); });

// Appear starts at the group's start-up (frame 2): frame 182, then every 300 frames, hidden or
// not. A pooled copy never shown has no start-up and so never appears.
TEST(WorldGoldGroup, ARetiredGroupComesBackAtItsOldPlaceOnlyWhileStillAheadOfTheRunner) {
  GoldLevel level(LevelConfig{});
  GameObject& group = *level.group;
  const Vec3 place = group.transform().position();
  EXPECT_EQ(place, Vec3(0.0f, 0.0f, 50.0f));
  level.Enter({W::Runner}, 10);
  level.runner->GetComponent<physics::CharacterBody>()->Move(Vec3(0.0f, 0.0f, 20.0f));  // on by

  level.RunTo(100);
  ASSERT_FALSE(group.activeSelf());
  level.RunTo(182);                  // its Appear, 82 frames after it retired: the runner is past it
  EXPECT_FALSE(group.activeSelf());  // so it stays free in the pool for a place ahead

  // With the runner behind it again, the next Appear shows it where it stood.
  level.runner->transform().SetPosition(place - Vec3(0.0f, 0.0f, 30.0f));
  level.RunTo(481);
  EXPECT_FALSE(group.activeSelf());
  level.RunTo(482);
  EXPECT_TRUE(group.activeSelf());
  EXPECT_EQ(group.transform().position(), place);
  for (const auto& coin : group.GetComponent<GoldGroup>()->golds) EXPECT_TRUE(coin->activeSelf());
  EXPECT_EQ(level.t.e.log().Count("Vanish System"), 3u);
}

}  // namespace
}  // namespace game
