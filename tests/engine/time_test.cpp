// Scaled and unscaled time, and the fixed physics step.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "probe.h"

namespace enginetest {
namespace {

using engine::Engine;

class StepCounter : public engine::Component {
 public:
  int physicsSteps = 0;
  float physicsDelta = 0.0f;
  float frameDelta = 0.0f;
  void OnPhysicsStep() override {
    ++physicsSteps;
    physicsDelta = DeltaTime();
  }
  void OnFrame() override { frameDelta = DeltaTime(); }
};

struct TimeTest : testing::Test {
  Engine e{TestConfig()};
  StepCounter* counter = nullptr;
  void SetUp() override {
    e.RegisterLevel("L", [this](Engine& en) { counter = &en.CreateObject("c").AddComponent<StepCounter>(); });
    e.LoadLevelNow("L");
  }
};

TEST_F(TimeTest, PhysicsStepsEveryFiftiethOfASecondOfScaledTime) {
  e.RunFrames(60, kFrame);
  EXPECT_EQ(counter->physicsSteps, 50);
  EXPECT_FLOAT_EQ(counter->physicsDelta, 0.02f);
  EXPECT_FLOAT_EQ(counter->frameDelta, static_cast<float>(kFrame));

  e.SetTimeScale(0.0f);
  e.RunFrames(60, kFrame);
  EXPECT_EQ(counter->physicsSteps, 50);  // no physics while the world is stopped
  EXPECT_EQ(counter->frameDelta, 0.0f);
  EXPECT_NEAR(e.UnscaledTime(), 2.0, 1e-9);
  EXPECT_NEAR(e.Time(), 1.0, 1e-9);
}

TEST_F(TimeTest, HugeFramesAreClampedAndPhysicsStepsBounded) {
  e.SetTimeScale(4.0f);
  e.Frame(30.0);  // 0.25 s clamped, times 4: 50 steps due, at most 16 run
  EXPECT_EQ(counter->physicsSteps, engine::Engine::kMaxPhysicsStepsPerFrame);
  EXPECT_NEAR(e.Time(), 1.0, 1e-9);
  e.SetTimeScale(1.0f);
  e.Frame(0.02);  // the dropped backlog is not made up later
  EXPECT_EQ(counter->physicsSteps, engine::Engine::kMaxPhysicsStepsPerFrame + 1);

  e.Frame(std::nan(""));  // nonsense from the host counts as no time
  e.Frame(-1.0);
  EXPECT_NEAR(e.Time(), 1.02, 1e-9);
}

TEST_F(TimeTest, DeterministicModeRepeatsBitForBit) {
  auto run = [] {
    Engine en(TestConfig());
    double sum = 0;
    for (int i = 0; i < 100; ++i) {
      en.Frame(kFrame);
      sum += en.random().Range(0, 1000) * en.DeltaTime();
    }
    return sum;
  };
  EXPECT_EQ(run(), run());
}

}  // namespace
}  // namespace enginetest
