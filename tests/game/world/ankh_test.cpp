// ankh_test.cpp: the ankh pickup's spin: about its own x axis, at its speed in degrees per
// second of game time.
// Depends on: game/world/ankh.h, engine, test_engine.h, GoogleTest.
#include "game/world/ankh.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/engine.h"
#include "game/common/test_engine.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Quat;
using engine::Vec3;

struct SpinCase {
  const char* name;
  float speed;
  int frames;
  float timeScale;
  float degrees;  // expected turn about the pickup's own x axis
};

void PrintTo(const SpinCase& c, std::ostream* os) { *os << c.name; }

class WorldAnkh : public ::testing::TestWithParam<SpinCase> {};

// The pickup stands turned a quarter about y, so its own x axis is the world's -z: a spin
// about the world's x axis would show.
TEST_P(WorldAnkh, TurnsAboutItsOwnXAxis) {
  const SpinCase& c = GetParam();
  test::TestEngine t;
  const Quat start = engine::EulerDegrees(Vec3(0.0f, 90.0f, 0.0f));
  t.e.RegisterLevel("Gameplay", [c, start](engine::Engine& e) {
    GameObject& o = e.CreateObject("Ankh");
    o.tag = "Ankh";
    o.transform().SetRotation(start);
    o.AddComponent<Ankh>().speed = c.speed;
  });
  t.e.LoadLevelNow("Gameplay");
  t.e.SetTimeScale(c.timeScale);
  t.e.RunFrames(c.frames, test::kFrame);

  const engine::Transform& turned = t.e.FindByTag("Ankh")->transform();
  const Quat expected = start * engine::AngleAxisDegrees(c.degrees, engine::kRight);
  EXPECT_NEAR(glm::length(turned.right() - expected * engine::kRight), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(turned.up() - expected * engine::kUp), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::length(turned.forward() - expected * engine::kForward), 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Cases, WorldAnkh,
                         ::testing::Values(SpinCase{"QuarterTurnInASecond", 90.0f, 60, 1.0f, 90.0f},
                                           SpinCase{"BackwardsForTwoSeconds", -45.0f, 120, 1.0f, -90.0f},
                                           SpinCase{"HalfSpeedGameTime", 90.0f, 60, 0.5f, 45.0f},
                                           SpinCase{"StillAtTimeScaleZero", 90.0f, 60, 0.0f, 0.0f},
                                           SpinCase{"StillAtSpeedZero", 0.0f, 60, 1.0f, 0.0f}),
                         [](const ::testing::TestParamInfo<SpinCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
