// environment_scenery_test.cpp: looping backdrops: scrolling backwards along the object's own
// forward direction on game time, and the snap back to the start once the object is more than
// half its box volume behind it (strictly), or at all behind it when it has no box.
// Depends on: game/world/environment_moving.h, game/world/environment_repeating.h,
// physics/colliders.h, engine/engine.h, test_engine.h, GoogleTest.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>

#include "engine/engine.h"
#include "game/common/test_engine.h"
#include "game/world/environment_moving.h"
#include "game/world/environment_repeating.h"
#include "physics/colliders.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec3;

constexpr Vec3 kStart{4.0f, 2.0f, 50.0f};

struct SnapCase {
  const char* name;
  std::optional<float> boxLength;  // none: the backdrop has no box volume
  Vec3 scale;
  float z;  // where the backdrop is put after start-up
  bool snaps;
};
void PrintTo(const SnapCase& c, std::ostream* os) { *os << c.name; }

class EnvironmentRepeatingSnap : public ::testing::TestWithParam<SnapCase> {};

TEST_P(EnvironmentRepeatingSnap, SnapsBackOnlyStrictlyBelowTheLoop) {
  const SnapCase& c = GetParam();
  test::TestEngine t;
  GameObject* backdrop = nullptr;
  t.e.RegisterLevel("Gameplay", [&](engine::Engine& e) {
    backdrop = &e.CreateObject("Dunes Backdrop");
    backdrop->transform().SetPosition(kStart);
    backdrop->transform().SetLocalScale(c.scale);
    if (c.boxLength) backdrop->AddComponent<physics::BoxCollider>().size = Vec3(30.0f, 8.0f, *c.boxLength);
    backdrop->AddComponent<EnvironmentRepeating>();
  });
  t.e.LoadLevelNow("Gameplay");
  t.e.Frame(test::kFrame);  // start-up: the start and the loop's length are taken here

  const Vec3 moved(kStart.x + 3.0f, kStart.y - 1.0f, c.z);
  backdrop->transform().SetPosition(moved);
  t.e.Frame(test::kFrame);
  const Vec3 at = backdrop->transform().position();
  const Vec3 expected = c.snaps ? kStart : moved;
  EXPECT_EQ(at.x, expected.x);
  EXPECT_EQ(at.y, expected.y);
  EXPECT_EQ(at.z, expected.z);
}

// Start z 50; a box 10 long gives a loop of 5, so the line is at z = 45.
INSTANTIATE_TEST_SUITE_P(, EnvironmentRepeatingSnap,
                         ::testing::Values(SnapCase{"OnTheLine", 10.0f, Vec3(1.0f), 45.0f, false},
                                           SnapCase{"JustBelowTheLine", 10.0f, Vec3(1.0f), 44.99f, true},
                                           SnapCase{"AheadOfTheStart", 10.0f, Vec3(1.0f), 70.0f, false},
                                           // The box's own size counts, not its scaled one.
                                           SnapCase{"ScaledObject", 10.0f, Vec3(3.0f), 44.0f, true},
                                           SnapCase{"ScaledObjectOnTheLine", 10.0f, Vec3(3.0f), 45.0f, false},
                                           SnapCase{"NoBoxAtTheStart", std::nullopt, Vec3(1.0f), 50.0f, false},
                                           SnapCase{"NoBoxJustBehind", std::nullopt, Vec3(1.0f), 49.99f, true}),
                         [](const ::testing::TestParamInfo<SnapCase>& info) { return std::string(info.param.name); });

// A backdrop scrolling at 6 units a second with a loop of 10 comes back to its start every
// 10/6 s; a turned one scrolls along its own axis; while the game is paused neither moves.
TEST(EnvironmentScenery, ScrollsBackwardsOnGameTimeAndLoops) {
  test::TestEngine t;
  GameObject* looping = nullptr;
  GameObject* turned = nullptr;
  t.e.RegisterLevel("Gameplay", [&](engine::Engine& e) {
    looping = &e.CreateObject("Dunes Backdrop");
    looping->transform().SetPosition(kStart);
    looping->AddComponent<EnvironmentMoving>().speed = 6.0f;
    looping->AddComponent<physics::BoxCollider>().size = Vec3(30.0f, 8.0f, 20.0f);
    looping->AddComponent<EnvironmentRepeating>();

    turned = &e.CreateObject("Side Backdrop");
    turned->transform().SetRotation(engine::EulerDegrees(Vec3(0.0f, 90.0f, 0.0f)));  // faces +x
    turned->AddComponent<EnvironmentMoving>().speed = 6.0f;
  });
  t.e.LoadLevelNow("Gameplay");

  t.e.RunFrames(60, test::kFrame);
  EXPECT_NEAR(looping->transform().position().z, kStart.z - 6.0f, 1e-3f);
  EXPECT_NEAR(turned->transform().position().x, -6.0f, 1e-3f);
  EXPECT_NEAR(turned->transform().position().z, 0.0f, 1e-3f);

  float lowest = kStart.z;
  bool snapped = false;
  for (int i = 0; i < 60; ++i) {  // a second more: the loop comes round once
    const float before = looping->transform().position().z;
    t.e.Frame(test::kFrame);
    const float now = looping->transform().position().z;
    if (now > before) {
      snapped = true;
      EXPECT_EQ(now, kStart.z);
    }
    lowest = std::min(lowest, now);
  }
  EXPECT_TRUE(snapped);
  EXPECT_GE(lowest, kStart.z - 10.0f - 0.11f);  // never more than one frame's step past the line

  t.e.SetTimeScale(0.0f);
  t.e.Frame(test::kFrame);
  const Vec3 paused = looping->transform().position();
  t.e.RunFrames(30, test::kFrame);
  EXPECT_EQ(looping->transform().position(), paused);
}

}  // namespace
}  // namespace game
