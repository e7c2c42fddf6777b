// gold_object_pooler_test.cpp: the gold-group pool: hidden copies made at start-up under the
// pooler, each from the template that the previous shuffle put at goldIndex; copies handed
// out oldest first; a misconfigured list that leaves the pool empty instead of crashing.
// Depends on: game/world/gold_object_pooler.h, game/common/shuffle.h, engine/engine.h,
// test_engine.h, GoogleTest.
#include "game/world/gold_object_pooler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/random.h"
#include "game/common/shuffle.h"
#include "game/common/test_engine.h"

namespace game {
namespace {

using engine::GameObject;
using engine::TemplatePtr;
using engine::Vec3;

// Counts its creations: a pooled copy must get none until it is first shown.
class CreationProbe : public engine::Component {
 public:
  explicit CreationProbe(int* created) : created_(created) {}
  void OnCreate() override { ++*created_; }

 private:
  int* created_;
};

// Three gold-group layouts, told apart by name and by where each template stands.
struct Layouts {
  int created = 0;
  TemplatePtr Make(const char* name, float z) {
    return engine::MakeTemplate(
        name,
        [this](GameObject& root) {
          root.tag = "GoldGroup";
          root.AddComponent<CreationProbe>(&created);
          root.AddChild("Coin").tag = "Gold";
        },
        Vec3(0.0f, 1.0f, z));
  }
  TemplatePtr a = Make("Gold Line", 5.0f);
  TemplatePtr b = Make("Gold Arc", 10.0f);
  TemplatePtr c = Make("Gold Zigzag", 15.0f);
};

// The gameplay level's pooler, configured as the level configures it.
GoldObjectPooler& BuildLevel(test::TestEngine& t, std::vector<TemplatePtr> objectToPool, std::int32_t amountToPool,
                             std::int32_t goldIndex) {
  t.e.RegisterLevel("Gameplay", [=](engine::Engine& e) {
    GameObject& o = e.CreateObject("Gold Pooler");
    o.transform().SetPosition(Vec3(3.0f, 0.0f, 100.0f));
    auto& pooler = o.AddComponent<GoldObjectPooler>();
    pooler.objectToPool = objectToPool;
    pooler.amountToPool = amountToPool;
    pooler.goldIndex = goldIndex;
  });
  t.e.LoadLevelNow("Gameplay");
  return *t.e.FindComponent<GoldObjectPooler>();
}

std::vector<std::string> Names(const std::vector<TemplatePtr>& list) {
  std::vector<std::string> names;
  for (const TemplatePtr& p : list) names.push_back(p ? p->name : "(none)");
  return names;
}

TEST(WorldGoldObjectPooler, FillsWithHiddenChildrenFromTheShuffledList) {
  test::TestEngine t;
  Layouts layouts;
  GoldObjectPooler& pooler = BuildLevel(t, {layouts.a, layouts.b, layouts.c}, 5, 1);
  EXPECT_EQ(GoldObjectPooler::SharedInstance.get(), &pooler);  // on creation, before start-up
  GameObject& stray = t.e.CreateObject("Stray");
  pooler.pooledObjects.emplace_back(stray);  // whatever the list held, start-up starts it empty
  ASSERT_EQ(t.e.random().draws(), 0u);

  t.e.Frame(test::kFrame);

  // The same seed replayed by hand: the first copy from goldIndex as configured, each later
  // one from whatever the shuffle after the previous copy put there.
  engine::Random replay(7);
  std::vector<std::string> order = Names({layouts.a, layouts.b, layouts.c});
  std::vector<std::string> expected;
  for (int i = 0; i < 5; ++i) {
    expected.push_back(order[1]);
    Shuffle(order, replay);
  }
  std::vector<std::string> made;
  for (const auto& ref : pooler.pooledObjects) {
    ASSERT_TRUE(ref);
    made.push_back(ref->name);
    EXPECT_FALSE(ref->activeSelf());
    EXPECT_EQ(ref->parent(), &pooler.gameObject());
    // Each stays where its template stands in the world, not shifted by the pooler's place.
    const float z = ref->name == "Gold Line" ? 5.0f : ref->name == "Gold Arc" ? 10.0f : 15.0f;
    const Vec3 p = ref->transform().position();
    EXPECT_NEAR(glm::length(p - Vec3(0.0f, 1.0f, z)), 0.0f, 1e-4f) << ref->name;
  }
  EXPECT_EQ(made, expected);
  EXPECT_EQ(Names(pooler.objectToPool), order);  // shuffled in place, once per copy
  EXPECT_EQ(t.e.random().draws(), 15u);          // three draws per shuffle of three
  EXPECT_EQ(layouts.created, 0);
  EXPECT_EQ(t.e.FindByTag("GoldGroup"), nullptr);
}

TEST(WorldGoldObjectPooler, HandsOutHiddenCopiesOldestFirst) {
  test::TestEngine t;
  Layouts layouts;
  GoldObjectPooler& pooler = BuildLevel(t, {layouts.a}, 3, 0);
  t.e.Frame(test::kFrame);
  ASSERT_EQ(pooler.pooledObjects.size(), 3u);
  const auto& pool = pooler.pooledObjects;

  for (std::size_t i = 0; i < 3; ++i) {
    GameObject* next = pooler.GetPooledObject();
    ASSERT_EQ(next, pool[i].get());
    EXPECT_EQ(pooler.GetPooledObject(), next);  // asking changes nothing
    next->SetActive(true);
    EXPECT_EQ(layouts.created, static_cast<int>(i) + 1);  // created at its first show
  }
  EXPECT_EQ(pooler.GetPooledObject(), nullptr);

  // A group that retires (hides itself) is free again, ahead of none newer.
  pool[1]->SetActive(false);
  EXPECT_EQ(pooler.GetPooledObject(), pool[1].get());
}

struct MisconfiguredCase {
  const char* name;
  std::vector<bool> slots;  // true: a template, false: an empty slot
  std::int32_t amountToPool;
  std::int32_t goldIndex;
  std::uint64_t draws;  // random numbers drawn by the start-up
};

void PrintTo(const MisconfiguredCase& c, std::ostream* os) { *os << c.name; }

class WorldGoldObjectPoolerMisconfigured : public ::testing::TestWithParam<MisconfiguredCase> {};

// None of these may crash or make a copy; an index outside the list must not even shuffle.
TEST_P(WorldGoldObjectPoolerMisconfigured, LeavesThePoolEmpty) {
  const MisconfiguredCase& c = GetParam();
  test::TestEngine t;
  Layouts layouts;
  std::vector<TemplatePtr> list;
  for (bool present : c.slots) list.push_back(present ? layouts.a : nullptr);
  GoldObjectPooler& pooler = BuildLevel(t, list, c.amountToPool, c.goldIndex);

  t.e.Frame(test::kFrame);
  EXPECT_TRUE(pooler.pooledObjects.empty());
  EXPECT_EQ(pooler.GetPooledObject(), nullptr);
  EXPECT_EQ(pooler.gameObject().children().size(), 0u);
  EXPECT_EQ(t.e.random().draws(), c.draws);
  EXPECT_EQ(pooler.objectToPool.size(), c.slots.size());
  t.e.Frame(test::kFrame);  // and the level runs on
}

INSTANTIATE_TEST_SUITE_P(Cases, WorldGoldObjectPoolerMisconfigured,
                         ::testing::Values(MisconfiguredCase{"IndexPastTheEnd", {true, true, true}, 4, 3, 0},
                                           MisconfiguredCase{"NegativeIndex", {true, true}, 4, -1, 0},
                                           MisconfiguredCase{"EmptyList", {}, 4, 0, 0},
                                           MisconfiguredCase{"NothingAsked", {true, true}, 0, 0, 0},
                                           MisconfiguredCase{"NegativeAmount", {true, true}, -2, 0, 0},
                                           // Still one shuffle per copy asked for: the seed's draws stay in step.
                                           MisconfiguredCase{"EmptySlot", {false}, 3, 0, 3}),
                         [](const ::testing::TestParamInfo<MisconfiguredCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace game
