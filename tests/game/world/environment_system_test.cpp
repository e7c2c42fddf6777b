// environment_system_test.cpp: the timed track spawner and its pool: hidden copies made at
// start-up under the pool, pieces shown 153.4 apart at random spawn points, an exhausted pool
// that holds the spacing back instead of leaving a gap, and levels configured without points,
// pool or template that spawn what they can instead of failing.
// Depends on: game/world/environment_system.h, game/world/environment_system_pooling.h,
// engine/engine.h, test_engine.h, GoogleTest.
#include "game/world/environment_system.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/random.h"
#include "game/common/test_engine.h"
#include "game/world/environment_system_pooling.h"

namespace game {
namespace {

using engine::GameObject;
using engine::TemplatePtr;
using engine::Vec3;

// Counts its creations: a pooled piece must get none until it is first shown.
class CreationProbe : public engine::Component {
 public:
  explicit CreationProbe(int* created) : created_(created) {}
  void OnCreate() override { ++*created_; }

 private:
  int* created_;
};

struct LevelConfig {
  float zPos = 0.0f;
  float startSpawn = 0.0f;
  float spawnEverySec = 1.0f;
  std::vector<Vec3> spawnPoints;
  bool withPool = true;
  bool withTemplate = true;
  int amountToPool = 3;
  // At the origin a piece's world position survives the parenting bit for bit.
  Vec3 poolPosition{0.0f};
};

// The gameplay level as it carries the spawner: the runner, the spawn points, the pool and
// the spawner, each configured as the level configures it.
struct SpawnLevel {
  test::TestEngine t;
  int created = 0;
  TemplatePtr piece = engine::MakeTemplate(
      "Desert Track",
      [this](GameObject& root) {
        root.tag = "Track";
        root.AddComponent<CreationProbe>(&created);
        root.AddChild("Floor");
      },
      Vec3(0.0f, 0.0f, -500.0f));
  std::vector<GameObject*> points;

  explicit SpawnLevel(const LevelConfig& c) {
    t.e.RegisterLevel("Gameplay", [this, c](engine::Engine& e) {
      e.CreateObject("Runner").tag = "Player";
      std::vector<engine::Ref<GameObject>> refs;
      for (std::size_t i = 0; i < c.spawnPoints.size(); ++i) {
        GameObject& point = e.CreateObject("Spawn Point " + std::to_string(i));
        point.transform().SetPosition(c.spawnPoints[i]);
        points.push_back(&point);
        refs.emplace_back(point);
      }
      if (c.withPool) {
        GameObject& o = e.CreateObject("Environment Pool");
        o.transform().SetPosition(c.poolPosition);
        auto& pool = o.AddComponent<EnvironmentSystemPooling>();
        if (c.withTemplate) pool.objectToPool = piece;
        pool.amountToPool = c.amountToPool;
      }
      auto& system = e.CreateObject("Environment System").AddComponent<EnvironmentSystem>();
      system.zPos = c.zPos;
      system.startSpawn = c.startSpawn;
      system.spawnEverySec = c.spawnEverySec;
      system.environmentPosition = refs;
    });
    t.e.LoadLevelNow("Gameplay");
  }

  engine::Engine& e() { return t.e; }
  EnvironmentSystem& system() { return *t.e.FindComponent<EnvironmentSystem>(); }
  // Runs frames until the game time reaches `seconds`.
  void RunUntil(double seconds) {
    while (t.e.Time() + 1e-9 < seconds) t.e.Frame(test::kFrame);
  }
  std::vector<GameObject*> ShownPieces() const { return t.e.FindAllByTag("Track"); }
};

// Exact comparison: placements are copied from points and zPos, never worked out anew.
::testing::AssertionResult At(const GameObject* o, Vec3 expected) {
  if (!o) return ::testing::AssertionFailure() << "no object";
  const Vec3 at = o->transform().position();
  if (at == expected) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << o->name << " at (" << at.x << ", " << at.y << ", " << at.z << "), expected ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

TEST(EnvironmentSystemPooling, MakesHiddenChildrenThatWakeOnlyWhenShown) {
  LevelConfig c;
  c.amountToPool = 3;
  c.poolPosition = Vec3(3.0f, 0.0f, 100.0f);
  c.startSpawn = 100.0f;  // no spawning yet: the pool alone
  SpawnLevel level(c);
  level.e().Frame(test::kFrame);
  EnvironmentSystemPooling* pool = EnvironmentSystemPooling::SharedInstance.get();
  ASSERT_NE(pool, nullptr);
  ASSERT_EQ(pool->pooledObjects.size(), 3u);
  for (const auto& ref : pool->pooledObjects) {
    GameObject* copy = ref.get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Desert Track");
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_EQ(copy->parent(), &pool->gameObject());
    // Still at the template's own place: the parenting kept the world position.
    const Vec3 at = copy->transform().position();
    EXPECT_NEAR(at.x, 0.0f, 1e-4f);
    EXPECT_NEAR(at.z, -500.0f, 1e-3f);
  }
  EXPECT_EQ(level.created, 0);

  GameObject* first = pool->pooledObjects[0].get();
  EXPECT_EQ(pool->GetPooledObject(), first);
  first->SetActive(true);
  EXPECT_EQ(level.created, 1);
  EXPECT_EQ(pool->GetPooledObject(), pool->pooledObjects[1].get());  // asking shows nothing
  EXPECT_EQ(pool->GetPooledObject(), pool->pooledObjects[1].get());
  first->SetActive(false);
  EXPECT_EQ(pool->GetPooledObject(), first);  // hidden from outside: free again, oldest first
}

// Spawns at 0.5, 1.5, 2.5 and 3.5 s from a pool of two; the third round finds the pool
// exhausted, the test then frees the first piece, and the fourth round puts it where the third
// would have gone. Spawn points are chosen by the engine's generator, seeded as in the fixture.
TEST(EnvironmentSystem, SpawnsAlongZAndAnExhaustedRoundLeavesNoGap) {
  LevelConfig c;
  c.zPos = 37.7f;
  c.startSpawn = 0.5f;
  c.spawnEverySec = 1.0f;
  c.amountToPool = 2;
  c.spawnPoints = {Vec3(-2.5f, 1.25f, 900.0f), Vec3(0.0f, 2.5f, 900.0f), Vec3(2.5f, 3.75f, 900.0f)};
  SpawnLevel level(c);
  engine::Random twin(7);
  const auto expectedPoint = [&] { return c.spawnPoints[static_cast<std::size_t>(twin.Range(0, 3))]; };

  // The layout this Part builds z by: one float addition per shown piece.
  float z0 = c.zPos;
  float z1 = z0;
  z1 += 153.4f;
  float z2 = z1;
  z2 += 153.4f;
  float z3 = z2;
  z3 += 153.4f;

  level.RunUntil(0.45);
  EXPECT_TRUE(level.ShownPieces().empty());  // the first round waits for startSpawn

  level.RunUntil(1.0);
  auto* pool = EnvironmentSystemPooling::SharedInstance.get();
  ASSERT_NE(pool, nullptr);
  GameObject* first = pool->pooledObjects[0].get();
  GameObject* second = pool->pooledObjects[1].get();
  ASSERT_EQ(level.ShownPieces(), std::vector<GameObject*>{first});
  Vec3 p = expectedPoint();
  EXPECT_TRUE(At(first, Vec3(p.x, p.y, z0)));
  EXPECT_EQ(level.created, 1);

  level.RunUntil(2.0);
  ASSERT_EQ(level.ShownPieces().size(), 2u);
  p = expectedPoint();
  EXPECT_TRUE(At(second, Vec3(p.x, p.y, z1)));
  EXPECT_EQ(level.system().zPos, z2);

  level.RunUntil(3.0);  // exhausted: nothing moves and zPos waits
  expectedPoint();      // the round still chose a point
  EXPECT_EQ(level.system().zPos, z2);
  EXPECT_EQ(first->transform().position().z, z0);
  EXPECT_EQ(second->transform().position().z, z1);

  first->SetActive(false);  // something outside the pool frees a piece
  level.RunUntil(4.0);
  p = expectedPoint();
  EXPECT_TRUE(first->activeSelf());
  EXPECT_TRUE(At(first, Vec3(p.x, p.y, z2)));
  EXPECT_EQ(level.system().zPos, z3);
  EXPECT_EQ(level.e().random().draws(), twin.draws());
}

// No point to take x and y from: the piece goes where the last one went (the origin before any
// placement), and zPos grows all the same.
TEST(EnvironmentSystem, WithoutAUsablePointThePreviousPlacementStays) {
  LevelConfig c;
  c.zPos = 10.0f;
  c.amountToPool = 4;
  SpawnLevel level(c);
  level.RunUntil(0.5);
  auto* pool = EnvironmentSystemPooling::SharedInstance.get();
  ASSERT_NE(pool, nullptr);
  EXPECT_TRUE(At(pool->pooledObjects[0].get(), Vec3(0.0f)));
  EXPECT_EQ(level.e().random().draws(), 0u);  // nothing to choose from, nothing drawn
  EXPECT_EQ(level.system().zPos, 10.0f + 153.4f);

  GameObject& point = level.e().CreateObject("Late Spawn Point");
  point.transform().SetPosition(Vec3(2.5f, 1.0f, 0.0f));
  level.system().environmentPosition = {engine::Ref<GameObject>(point)};
  level.RunUntil(1.5);
  const Vec3 placed = pool->pooledObjects[1]->transform().position();
  EXPECT_EQ(placed.x, 2.5f);
  EXPECT_EQ(placed.y, 1.0f);
  EXPECT_EQ(placed.z, 10.0f + 153.4f);

  point.Destroy();  // a spawn point gone from the level counts as none
  level.RunUntil(2.5);
  EXPECT_TRUE(At(pool->pooledObjects[2].get(), placed));
  EXPECT_TRUE(pool->pooledObjects[2]->activeSelf());
}

struct BrokenLevel {
  const char* name;
  bool withPool;
  bool withTemplate;
  float spawnEverySec;
};
void PrintTo(const BrokenLevel& c, std::ostream* os) { *os << c.name; }

class EnvironmentSystemMisconfigured : public ::testing::TestWithParam<BrokenLevel> {};

// Each runs the level for three seconds: no piece shows, zPos stays, nothing crashes.
TEST_P(EnvironmentSystemMisconfigured, SpawnsNothing) {
  LevelConfig c;
  c.zPos = 5.0f;
  c.withPool = GetParam().withPool;
  c.withTemplate = GetParam().withTemplate;
  c.spawnEverySec = GetParam().spawnEverySec;
  c.spawnPoints = {Vec3(1.0f, 2.0f, 0.0f)};
  SpawnLevel level(c);
  level.RunUntil(3.0);
  EXPECT_TRUE(level.ShownPieces().empty());
  EXPECT_EQ(level.system().zPos, 5.0f);
  if (!c.withTemplate) {
    EXPECT_TRUE(EnvironmentSystemPooling::SharedInstance->pooledObjects.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(, EnvironmentSystemMisconfigured,
                         ::testing::Values(BrokenLevel{"NoPool", false, true, 1.0f},
                                           BrokenLevel{"PoolWithoutTemplate", true, false, 1.0f},
                                           BrokenLevel{"IntervalZeroIsRefused", true, true, 0.0f}),
                         [](const ::testing::TestParamInfo<BrokenLevel>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace game
