// gameplay_level_test.cpp: the real "Gameplay" level, run as a player would: it builds and
// runs, gold is laid ahead of the runner in its lanes, the camera follows the run's character,
// and minutes of running keep ground under the runner.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <vector>

#include "content/gameplay_level.h"
#include "engine/render_settings.h"
#include "game/camera/camera_follow.h"
#include "game/data/data_management.h"
#include "game/flow/gameplay_controller.h"
#include "game/runner/swipes.h"
#include "game/world/gold_object_pooler.h"
#include "game/world/mummy.h"
#include "game/world/objects_manager.h"
#include "level_fixture.h"
#include "physics/character_body.h"

namespace contenttest {
namespace {

struct GameplayLevelTest : LevelTest {
  void SetUp() override {
    LevelTest::SetUp();
    Open(content::kGameplayLevel);
  }
  engine::GameObject& Runner() { return *e->FindByTag("Player"); }
  // Keys enough for every continue a test needs; continues at once whenever the run ends.
  // eachFrame hears whether this frame ended the run.
  int RunWithContinues(int frames, const std::function<void(bool ended)>& eachFrame) {
    game::DataManagement::instance->ankhKey = 100000;
    int continues = 0;
    for (int i = 0; i < frames; ++i) {
      Frames(1);
      const bool ended = game::Swipes::instance && game::Swipes::instance->isGameover;
      if (ended) {
        game::GameplayController::instance->ContinueButton();
        ++continues;
      }
      eachFrame(ended);
    }
    return continues;
  }
};

TEST_F(GameplayLevelTest, BuildsARunWithOneRunnerASkyAndTheNarrowCamera) {
  Frames(600);
  EXPECT_EQ(e->FindAllByTag("Player").size(), 1u);
  ASSERT_NE(e->FindByTag("Player"), nullptr);
  EXPECT_EQ(Runner().name, "DEFAULT BOY");
  ASSERT_NE(e->MainCamera(), nullptr);
  EXPECT_FLOAT_EQ(e->MainCamera()->fieldOfView, 6.0f);
  EXPECT_NE(e->renderSettings().skybox, nullptr);
  EXPECT_TRUE(e->renderSettings().fog);
  EXPECT_TRUE(game::Mummy::instance);
  // Ten seconds in, the runner is running and the mummy behind it.
  EXPECT_GT(Runner().transform().position().z, 20.0f);
  EXPECT_LT(game::Mummy::instance->transform().position().z, Runner().transform().position().z);
}

// The gold spawner is built hidden and shown once the runner exists; it must then lay groups
// ahead of the runner (never behind it), in every lane, and coins must reach the runner.
TEST_F(GameplayLevelTest, GoldIsLaidAheadOfTheRunnerInAllLanesWithinTheFirstMinute) {
  ASSERT_TRUE(game::ObjectsManager::instance);
  EXPECT_TRUE(game::ObjectsManager::instance->player) << "the spawner did not find the runner";
  auto& pool = *game::GoldObjectPooler::SharedInstance;
  std::set<float> lanes;
  int placements = 0;
  float closest = 1e9f;
  std::vector<float> lastZ(pool.pooledObjects.size(), -1e9f);
  RunWithContinues(60 * kFramesPerSecond, [&](bool) {
    const float runnerZ = Runner().transform().position().z;
    for (std::size_t i = 0; i < pool.pooledObjects.size(); ++i) {
      engine::GameObject* group = pool.pooledObjects[i].get();
      if (!group || !group->activeSelf()) continue;
      const engine::Vec3 at = group->transform().position();
      if (at.z == lastZ[i]) continue;
      lastZ[i] = at.z;
      // A move by the spawner (the repeating show keeps the old place).
      ++placements;
      lanes.insert(at.x);
      closest = std::min(closest, at.z - runnerZ);
    }
  });
  EXPECT_GE(placements, 40);
  EXPECT_EQ(lanes, (std::set<float>{-2.5f, 0.0f, 2.5f}));
  EXPECT_GT(closest, 10.0f) << "a group was placed too close to, or behind, the runner";
  EXPECT_GT(game::DataManagement::instance->coinScore, 10);
}

// The rig looks "DEFAULT BOY" up when it is created, after the run's character exists.
TEST_F(GameplayLevelTest, TheCameraFollowsTheRunsCharacter) {
  ASSERT_TRUE(game::CameraFollow::instance);
  EXPECT_EQ(game::CameraFollow::instance->playertransform.get(), &Runner());
  const engine::Transform& camera = e->MainCamera()->transform();
  const engine::Vec3 offset = camera.position() - Runner().transform().position();
  EXPECT_LT(offset.z, -50.0f);
  EXPECT_GT(offset.y, 5.0f);
  float worst = 0.0f;
  RunWithContinues(20 * kFramesPerSecond, [&](bool) {
    // Followed in the frame step, before the runner's own move lands: a frame behind at most.
    const engine::Vec3 now = camera.position() - Runner().transform().position();
    worst = std::max(worst, glm::length(now - offset));
  });
  EXPECT_GT(Runner().transform().position().z, 50.0f);
  EXPECT_LT(worst, 0.2f);
}

// The rig starts at the tilt the tunnels' steps lead to, so twenty tunnels leave the frame where
// it was; the camera on it looks nearly level, so the horizon is in the picture.
TEST_F(GameplayLevelTest, TheCameraStartsAtTheTunnelTiltAndTunnelsLeaveItThere) {
  ASSERT_TRUE(game::CameraFollow::instance);
  engine::Transform& rig = game::CameraFollow::instance->transform();
  const engine::Quat tunnelView = engine::AngleAxisDegrees(game::CameraFollow::kTiltDegrees, engine::kRight);
  const engine::Vec3 before = e->MainCamera()->transform().forward();
  for (int tunnel = 0; tunnel < 20; ++tunnel) {
    game::CameraFollow::instance->CamRotate();
    Frames(60);
  }
  EXPECT_GT(std::abs(glm::dot(rig.rotation(), tunnelView)), 0.999999f);
  const engine::Vec3 after = e->MainCamera()->transform().forward();
  EXPECT_GT(glm::dot(before, after), 0.999999f);
  const float downDegrees = glm::degrees(std::asin(-after.y));
  EXPECT_GT(downDegrees, 0.5f);
  EXPECT_LT(downDegrees, 2.5f);
}

// Three minutes in the middle lane, continuing after every pillar: the ground never ends
// (the recycle line passes z = 1000 after about a minute and a half) and the runner's body is
// grounded whenever it runs.
TEST_F(GameplayLevelTest, ThreeMinutesOfRunningKeepGroundUnderTheRunner) {
  auto& body = *Runner().GetComponent<physics::CharacterBody>();
  int running = 0, ungrounded = 0;
  float lowest = 1e9f;
  const int continues = RunWithContinues(180 * kFramesPerSecond, [&](bool ended) {
    // A stopped body reports no contact; it is grounded again from its second moving frame.
    running = ended ? 0 : running + 1;
    if (running > 2 && !body.isGrounded()) ++ungrounded;
    lowest = std::min(lowest, Runner().transform().position().y);
  });
  // The middle lane is crossed by every pillar: the run ends and goes on again many times.
  EXPECT_GT(continues, 5);
  EXPECT_EQ(ungrounded, 0);
  EXPECT_GT(lowest, -0.2f);
  EXPECT_GT(Runner().transform().position().z, 500.0f);
  EXPECT_EQ(e->log().Count("Environment RESET!"), 0u);
}

}  // namespace
}  // namespace contenttest
