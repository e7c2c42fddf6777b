// alternative_motors_test.cpp: the two swipe-driven movers that run a body forward on their
// own. PlayerMotor, in the physics step: a swipe counted once per step while its signal is up,
// the far lane target whose z is the body's x, the hop through the rigid body. JumpTest, each
// frame: the jump from the ground, the dive on a swipe up in mid-air, lanes clamped at the
// edges. Both must stay finite when the body stands exactly on its target.
// Depends on: game/runner/alternatives/player_motor.h, game/runner/alternatives/jump_test.h,
// game/input/swipes_controller.h, engine, physics, test_engine.h, GoogleTest.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/animator.h"
#include "engine/engine.h"
#include "game/common/test_engine.h"
#include "game/input/swipes_controller.h"
#include "game/runner/alternatives/jump_test.h"
#include "game/runner/alternatives/player_motor.h"
#include "physics/character_body.h"
#include "physics/colliders.h"
#include "physics/rigid_body.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

constexpr Vec2 kPress{540.0f, 960.0f};
constexpr Vec2 kLeft{-200.0f, 0.0f};
constexpr Vec2 kRight{200.0f, 0.0f};
constexpr Vec2 kUp{0.0f, 200.0f};
constexpr Vec2 kDown{0.0f, -200.0f};

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// A level as the game builds one: the detector first, an optional floor, and the runner with a
// character body standing on its feet; `fit` adds the mover and whatever else it needs.
GameObject& BuildLevel(engine::Engine& e, Vec3 start, bool floor, std::function<void(GameObject&)> fit) {
  e.RegisterLevel("Gameplay", [=](engine::Engine& en) {
    en.CreateObject("SwipeController").AddComponent<SwipesController>();
    if (floor) {
      GameObject& ground = en.CreateObject("Floor");
      ground.transform().SetPosition(Vec3(0.0f, -0.1f, 0.0f));
      ground.AddComponent<physics::BoxCollider>().size = Vec3(200.0f, 0.2f, 4000.0f);
    }
    GameObject& runner = en.CreateObject("Runner");
    runner.tag = "Player";
    runner.transform().SetPosition(start);
    runner.AddComponent<physics::CharacterBody>().center = Vec3(0.0f, 1.0f, 0.0f);
    fit(runner);
  });
  e.LoadLevelNow("Gameplay");
  return *e.FindByName("Runner");
}

// A mouse drag that the detector raises as a swipe in the second of two frames of `seconds`
// each. The release is queued for the frame after, whose steps are the first to see the swipe
// when they run before the detector's frame step.
void Swipe(engine::Engine& e, Vec2 drag, double seconds) {
  e.input().MouseDown(kPress);
  e.Frame(seconds);
  e.input().MouseMove(kPress + drag);
  e.Frame(seconds);
  e.input().MouseUp(kPress + drag);
}

// --- PlayerMotor -----------------------------------------------------------------------------

constexpr double kStep = 0.02;  // one physics step per frame of this length

GameObject& BuildMotorLevel(test::TestEngine& t, Vec3 start) {
  return BuildLevel(t.e, start, true, [](GameObject& runner) {
    runner.AddComponent<engine::Animator>();
    auto& rb = runner.AddComponent<physics::RigidBody>();
    rb.useGravity = false;
    rb.velocity = Vec3(0.0f, 0.0f, 1.5f);
    runner.AddComponent<PlayerMotor>();
  });
}

TEST(RunnerPlayerMotor, CountsASwipeOncePerPhysicsStepWhileItIsUp) {
  test::TestEngine t;
  PlayerMotor& motor = *BuildMotorLevel(t, Vec3(0.0f, 0.5f, 0.0f)).GetComponent<PlayerMotor>();
  const engine::Log& log = t.e.log();

  // Two steps in the frame after the swipe: both hear it, one lane and then the clamp.
  Swipe(t.e, kLeft, kStep);
  t.e.Frame(2 * kStep);
  EXPECT_EQ(motor.desiredLane, 0);
  EXPECT_EQ(log.Count("MOVE LEFT"), 2u);

  // No step before the detector's next frame step clears the signal: the swipe is lost.
  Swipe(t.e, kRight, kStep);
  t.e.Frame(kStep / 2);
  t.e.Frame(kStep / 2);
  EXPECT_EQ(motor.desiredLane, 0);
  EXPECT_EQ(log.Count("MOVE RIGHT"), 0u);

  Swipe(t.e, kRight, kStep);
  t.e.Frame(kStep);
  EXPECT_EQ(motor.desiredLane, 1);
  EXPECT_EQ(log.Count("MOVE RIGHT"), 1u);
  for (int i = 0; i < 2; ++i) {
    Swipe(t.e, kRight, kStep);
    t.e.Frame(kStep);
  }
  EXPECT_EQ(motor.desiredLane, 2);
  EXPECT_EQ(log.Count("MOVE RIGHT"), 3u);  // logged even when the lane is already the last
}

// The lane target's z is the body's x, so 40 units down the track the pull towards a lane 30
// units out has only 30/50 of its strength: a target taken at the body's own z would pull in
// full. Forward speed stays exactly `speed` all the while.
TEST(RunnerPlayerMotor, PullsTowardsTheFarLaneAtATargetBehindTheBody) {
  test::TestEngine t;
  GameObject& runner = BuildMotorLevel(t, Vec3(0.0f, 0.1f, 40.0f));
  runner.GetComponent<physics::RigidBody>()->velocity = Vec3(0.0f);
  t.e.RunFrames(20, kStep);  // settle on the floor
  const Vec3 settled = runner.transform().position();
  EXPECT_EQ(settled.x, 0.0f);  // the middle lane pulls nowhere
  EXPECT_NEAR(settled.y, 0.08f, 1e-3f);

  for (Vec2 drag : {kRight, kLeft, kLeft}) {
    Swipe(t.e, drag, kStep);
    t.e.Frame(kStep);
  }
  // Now in lane 0: each step goes 2 × 0.02 forward and -(2 × 0.02) × (30 / 50) or so sideways.
  for (int i = 0; i < 5; ++i) {
    const Vec3 before = runner.transform().position();
    t.e.Frame(kStep);
    const Vec3 after = runner.transform().position();
    const float across = 30.0f + before.x, along = before.x - before.z;
    const float pull = -across / std::sqrt(across * across + before.y * before.y + along * along);
    EXPECT_NEAR(after.x - before.x, pull * 2.0f * 0.02f, 1e-5f) << "step " << i;
    EXPECT_NEAR(after.x - before.x, -0.024f, 1e-3f);
    EXPECT_NEAR(after.z - before.z, 0.04f, 1e-5f);
    EXPECT_NEAR(after.y, settled.y, 1e-4f);  // -0.1 a second presses it into the floor
  }
}

TEST(RunnerPlayerMotor, HopsThroughTheRigidBodyAndDrivesTheAnimation) {
  test::TestEngine t;
  GameObject& runner = BuildMotorLevel(t, Vec3(0.0f, 0.5f, 0.0f));
  auto& rb = *runner.GetComponent<physics::RigidBody>();
  auto& anim = *runner.GetComponent<engine::Animator>();
  t.e.RunFrames(3, kStep);
  EXPECT_EQ(anim.TriggerCount("Run"), 3u);  // one per physics step

  Swipe(t.e, kUp, kStep);
  t.e.Frame(kStep);
  EXPECT_EQ(rb.velocity, Vec3(0.0f, 0.5f, 1.5f));  // only the vertical speed is set
  EXPECT_TRUE(anim.GetBool("IsJumped"));
  EXPECT_FALSE(anim.GetBool("IsRolled"));
  EXPECT_EQ(anim.TriggerCount("Run"), 6u);
  t.e.Frame(kStep);
  EXPECT_FALSE(anim.GetBool("IsJumped"));

  Swipe(t.e, kDown, kStep);
  t.e.Frame(kStep);
  EXPECT_TRUE(anim.GetBool("IsRolled"));
  EXPECT_FALSE(anim.GetBool("IsJumped"));
  t.e.Frame(kStep);
  EXPECT_FALSE(anim.GetBool("IsRolled"));
}

// Standing exactly on the middle lane's target (the origin, where the target's z = x = 0) the
// direction to it is the zero vector: no sideways pull, and no NaN position.
TEST(RunnerPlayerMotor, StaysFiniteStandingExactlyOnItsTarget) {
  test::TestEngine t;
  GameObject& runner = BuildLevel(t.e, Vec3(0.0f), false, [](GameObject& r) {
    r.AddComponent<engine::Animator>();
    r.AddComponent<PlayerMotor>();  // no rigid body: a hop has nothing to act on
  });
  t.e.Frame(kStep);
  const Vec3 p = runner.transform().position();
  ASSERT_TRUE(Finite(p));
  EXPECT_EQ(p.x, 0.0f);
  EXPECT_NEAR(p.y, -0.1f * 0.02f, 1e-7f);
  EXPECT_NEAR(p.z, 2.0f * 0.02f, 1e-7f);
  Swipe(t.e, kUp, kStep);
  t.e.Frame(kStep);
  EXPECT_TRUE(Finite(runner.transform().position()));
}

// --- JumpTest --------------------------------------------------------------------------------

constexpr double kFrame = test::kFrame;
constexpr float kDt = static_cast<float>(kFrame);

GameObject& BuildJumperLevel(test::TestEngine& t, Vec3 start, bool floor = true) {
  return BuildLevel(t.e, start, floor, [](GameObject& r) { r.AddComponent<JumpTest>(); });
}

TEST(RunnerJumpTest, JumpsFromTheGroundAndDivesOnASwipeUpInMidAir) {
  test::TestEngine t;
  GameObject& runner = BuildJumperLevel(t, Vec3(0.0f, 1.0f, 0.0f));
  JumpTest& jumper = *runner.GetComponent<JumpTest>();
  auto& body = *runner.GetComponent<physics::CharacterBody>();
  for (int i = 0; i < 60 && !body.isGrounded(); ++i) t.e.Frame(kFrame);
  ASSERT_TRUE(body.isGrounded());

  // On the ground gravity stops counting, but the speed the fall reached is kept.
  const float landed = jumper.verticalVelocity;
  EXPECT_LT(landed, 0.0f);
  t.e.Frame(kFrame);
  EXPECT_EQ(jumper.verticalVelocity, landed);

  Swipe(t.e, kUp, kFrame);  // the detector runs first, so the jump comes in the swipe's frame
  EXPECT_EQ(jumper.verticalVelocity, 10.0f);
  const float lifted = runner.transform().position().y;
  t.e.Frame(kFrame);  // the release
  EXPECT_FALSE(body.isGrounded());
  EXPECT_FLOAT_EQ(jumper.verticalVelocity, 10.0f - 14.0f * kDt);
  EXPECT_GT(runner.transform().position().y, lifted);

  Swipe(t.e, kUp, kFrame);
  ASSERT_FALSE(body.isGrounded());
  EXPECT_EQ(jumper.verticalVelocity, -10.0f);  // set outright, not added to the rising speed
  const float before = runner.transform().position().y;
  t.e.Frame(kFrame);
  EXPECT_NEAR(runner.transform().position().y - before, (-10.0f - 14.0f * kDt) * kDt, 1e-5f);
}

TEST(RunnerJumpTest, StepsLanesUpToTheEdgesAndIsPulledOnPastTheLaneLine) {
  test::TestEngine t;
  GameObject& runner = BuildJumperLevel(t, Vec3(0.0f, 0.5f, 0.0f));
  JumpTest& jumper = *runner.GetComponent<JumpTest>();
  t.e.RunFrames(30, kFrame);
  EXPECT_EQ(runner.transform().position().x, 0.0f);

  Swipe(t.e, kRight, kFrame);
  EXPECT_EQ(jumper.desiredLane, 2);
  // Towards x = 17.5 at the body's own z: nearly the full 7 a second sideways, and on past
  // the lane line at 2.5.
  for (int i = 0; i < 30; ++i) {
    const Vec3 before = runner.transform().position();
    t.e.Frame(kFrame);
    EXPECT_NEAR(runner.transform().position().x - before.x, 7.0f * kDt, 1e-3f);
    EXPECT_NEAR(runner.transform().position().z - before.z, 7.0f * kDt, 1e-4f);
  }
  EXPECT_GT(runner.transform().position().x, 3.0f);

  Swipe(t.e, kRight, kFrame);
  EXPECT_EQ(jumper.desiredLane, 2);
  for (int expected : {1, 0, 0}) {
    t.e.Frame(kFrame);
    Swipe(t.e, kLeft, kFrame);
    EXPECT_EQ(jumper.desiredLane, expected);
  }
  const float x = runner.transform().position().x;
  t.e.Frame(kFrame);
  EXPECT_NEAR(runner.transform().position().x - x, -7.0f * kDt, 1e-3f);
}

// At the origin in the middle lane the target (z × forward) is the body's own position.
TEST(RunnerJumpTest, StaysFiniteStandingExactlyOnItsTarget) {
  test::TestEngine t;
  GameObject& runner = BuildJumperLevel(t, Vec3(0.0f), false);
  t.e.Frame(kFrame);
  const Vec3 p = runner.transform().position();
  ASSERT_TRUE(Finite(p));
  EXPECT_EQ(p.x, 0.0f);
  EXPECT_NEAR(p.z, 7.0f * kDt, 1e-6f);
  EXPECT_NEAR(p.y, -14.0f * kDt * kDt, 1e-6f);
}

}  // namespace
}  // namespace game
