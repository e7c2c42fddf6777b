// gold_spawner_test.cpp: the creating gold spawner: a copy of every coin template each three
// seconds from the first second on, all at the spawner's place, from lists it reshuffles after
// every copy; copies that stay for good.
// Depends on: game/world/alternatives/shuffle_object_gold.h, game/world/gold.h, game/common/shuffle.h,
// engine, test_engine.h, GoogleTest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/random.h"
#include "game/common/shuffle.h"
#include "game/common/test_engine.h"
#include "game/world/alternatives/shuffle_object_gold.h"
#include "game/world/gold.h"

namespace game {
namespace {

using engine::GameObject;
using engine::TemplatePtr;
using engine::Vec3;

TemplatePtr Coin(const char* name) {
  return engine::MakeTemplate(name, [](GameObject& root) {
    root.tag = "Gold";
    root.AddComponent<Gold>();
  });
}

const Vec3 kPlace(1.0f, 2.0f, 30.0f);

ShuffleObjectGold& BuildLevel(test::TestEngine& t, std::vector<TemplatePtr> golds) {
  t.e.RegisterLevel("Gameplay", [golds](engine::Engine& e) {
    GameObject& o = e.CreateObject("Gold Spawner");
    o.transform().SetPosition(kPlace);
    o.transform().SetRotation(engine::EulerDegrees(Vec3(0.0f, 90.0f, 0.0f)));
    auto& spawner = o.AddComponent<ShuffleObjectGold>();
    spawner.golds = golds;
    spawner.goldPosition = {e.CreateObject("Point P"), e.CreateObject("Point Q")};
  });
  t.e.LoadLevelNow("Gameplay");
  return *t.e.FindComponent<ShuffleObjectGold>();
}

std::vector<std::string> Names(const std::vector<GameObject*>& objects) {
  std::vector<std::string> names;
  for (const GameObject* o : objects) names.push_back(o->name);
  return names;
}

TEST(WorldShuffleObjectGold, CopiesEveryTemplateEveryThreeSecondsFromTheFirstSecond) {
  test::TestEngine t;
  ShuffleObjectGold& spawner = BuildLevel(t, {Coin("Coin A"), Coin("Coin B")});
  const engine::Quat turn = spawner.transform().rotation();

  // The same seed by hand: after each copy the templates, then the points, are shuffled.
  engine::Random replay(7);
  std::vector<std::string> templates{"Coin A", "Coin B"}, points{"Point P", "Point Q"};
  std::vector<std::string> expected;
  auto call = [&] {
    for (std::size_t i = 0; i < templates.size(); ++i) {
      expected.push_back(templates[i]);
      Shuffle(templates, replay);
      Shuffle(points, replay);
    }
  };

  // Start-up in frame 1: calls in frames 61, 241 and 421.
  for (std::uint64_t due : {61u, 241u, 421u}) {
    while (t.e.FrameCount() < due - 1) t.e.Frame(test::kFrame);
    EXPECT_EQ(Names(t.e.FindAllByTag("Gold")), expected) << "before frame " << due;
    t.e.Frame(test::kFrame);
    call();
    EXPECT_EQ(Names(t.e.FindAllByTag("Gold")), expected) << "in frame " << due;
  }
  EXPECT_EQ(expected.size(), 6u);
  EXPECT_EQ(expected[0], "Coin A");
  EXPECT_EQ(t.e.random().draws(), 24u);  // two shuffles of two per copy
  std::vector<std::string> shuffled;
  for (const TemplatePtr& p : spawner.golds) shuffled.push_back(p->name);
  EXPECT_EQ(shuffled, templates);
  shuffled.clear();
  for (const auto& p : spawner.goldPosition) shuffled.push_back(p->name);
  EXPECT_EQ(shuffled, points);

  for (GameObject* copy : t.e.FindAllByTag("Gold")) {
    EXPECT_EQ(copy->parent(), nullptr);
    EXPECT_EQ(copy->transform().position(), kPlace);
    EXPECT_EQ(copy->transform().rotation(), turn);
  }
}

// An empty slot makes nothing, but the lists are shuffled as for a copy, so a seed's numbers
// stay in step.
TEST(WorldShuffleObjectGold, AnEmptySlotMakesNothingButStillShuffles) {
  test::TestEngine t;
  BuildLevel(t, {nullptr});
  t.e.RunFrames(61, test::kFrame);
  EXPECT_TRUE(t.e.FindAllByTag("Gold").empty());
  EXPECT_EQ(t.e.random().draws(), 3u);
}

}  // namespace
}  // namespace game
