// The character body: landing, sliding, sweeping, steps, exact moves and changes of height.
#include <gtest/gtest.h>

#include "scene_builder.h"

namespace physicstest {
namespace {

using physics::kAbove;
using physics::kBelow;
using physics::kSides;

// Moves a body the way the runner does: a vertical speed that gravity grows every frame and
// that landing never resets.
struct Faller {
  physics::CharacterBody& body;
  float vy = 0.0f;
  std::uint32_t Frame(Vec3 horizontal, float dt = static_cast<float>(kFrame)) {
    vy += -14.0f * dt;
    return body.Move(Vec3(horizontal.x, vy, horizontal.z) * dt);
  }
};

TEST(CharacterBody, LandsOnAFloorAndStaysGroundedForMinutes) {
  Engine e(TestConfig());
  AddBox(e, "floor", Vec3(0, -0.1f, 0), Vec3(10, 0.2f, 100000));  // 0.2 thick, top at 0
  auto& body = AddBody(e, "runner", Vec3(0, 3, 0));
  Faller f{body};
  for (int i = 0; i < 120 && !body.isGrounded(); ++i) f.Frame(Vec3(0));
  ASSERT_TRUE(body.isGrounded());
  const float restingY = body.transform().position().y;
  EXPECT_NEAR(restingY, body.skinWidth, 1e-3f);

  // Five minutes at 60 frames per second: by the end the body presses down by 70 units a frame.
  for (int i = 0; i < 5 * 60 * 60; ++i) {
    const std::uint32_t flags = f.Frame(Vec3(0, 0, 3.5f));
    ASSERT_TRUE(flags & kBelow) << "frame " << i;
  }
  EXPECT_NEAR(body.transform().position().y, restingY, 1e-3f);
  EXPECT_LT(f.vy * kFrame, -60.0);

  // Hours on, at the engine's quarter-second clamp: 250,000 units down in a frame.
  f.vy = -1e6f;
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(f.Frame(Vec3(0, 0, 3.5f), 0.25f) & kBelow) << "frame " << i;
  EXPECT_NEAR(body.transform().position().y, restingY, 1e-3f);
}

TEST(CharacterBody, RunsAcrossSeamsOfAdjacentAndOverlappingFloors) {
  Engine e(TestConfig());
  for (int i = 0; i < 20; ++i)  // 10 long boxes end to end, then 10 that overlap by 1
    AddBox(e, "floor", Vec3(0, -0.1f, i < 10 ? 10.0f * i : 100.0f + 9.0f * (i - 10)), Vec3(6, 0.2f, 10));
  auto& body = AddBody(e, "runner", Vec3(0, 0.5f, -4));
  Faller f{body};
  float lastZ = body.transform().position().z;
  for (int i = 0; i < 60 * 40; ++i) {
    const std::uint32_t flags = f.Frame(Vec3(0, 0, 6));
    const Vec3 p = body.transform().position();
    if (i > 30) {
      ASSERT_TRUE(flags & kBelow) << "at z " << p.z;
      ASSERT_FALSE(flags & kSides) << "snagged at z " << p.z;
      ASSERT_GT(p.y, 0.0f);
    }
    ASSERT_GE(p.z, lastZ);
    lastZ = p.z;
    if (p.z > 180) break;
  }
  EXPECT_GT(lastZ, 180.0f);
}

TEST(CharacterBody, UnobstructedMovesLandExactlyWhereAsked) {
  Engine e(TestConfig());
  AddBox(e, "floor", Vec3(0, -0.1f, 0), Vec3(10, 0.2f, 1000));
  auto& body = AddBody(e, "runner", Vec3(0, 0.5f, 0));
  Faller f{body};
  for (int i = 0; i < 60; ++i) f.Frame(Vec3(0));
  // Lane steps as the runner computes them (target minus position), then forward runs.
  const float lanes[] = {2.5f, 0.0f, -2.5f, 0.0f, 2.5f, -2.5f};
  for (float lane : lanes) {
    const Vec3 p = body.transform().position();
    body.Move(Vec3(lane - p.x, 0, 0));
    EXPECT_EQ(body.transform().position().x, lane);
    const float z = body.transform().position().z;
    f.Frame(Vec3(0, 0, 3.5f));
    EXPECT_EQ(body.transform().position().z, z + 3.5f * static_cast<float>(kFrame));
    EXPECT_EQ(body.transform().position().x, lane);
  }
}

TEST(CharacterBody, SlidesAlongAWall) {
  Engine e(TestConfig());
  AddBox(e, "floor", Vec3(0, -0.1f, 0), Vec3(20, 0.2f, 20));
  AddBox(e, "wall", Vec3(2, 1, 0), Vec3(0.2f, 2, 20));  // faces -x at x = 1.9
  auto& body = AddBody(e, "runner", Vec3(0, 0.1f, 0));
  std::uint32_t flags = 0;
  for (int i = 0; i < 30; ++i) flags = body.Move(Vec3(0.2f, -0.05f, 0.1f));
  const Vec3 p = body.transform().position();
  EXPECT_TRUE(flags & kSides);
  EXPECT_NEAR(p.x, 1.9f - body.radius - body.skinWidth, 2e-3f);
  EXPECT_NEAR(p.z, 3.0f, 1e-3f);  // the part along the wall is kept
}

TEST(CharacterBody, DoesNotTunnelThroughAThinWallAtSpeed) {
  Engine e(TestConfig());
  AddBox(e, "wall", Vec3(0, 1, 10), Vec3(10, 4, 0.2f));
  auto& body = AddBody(e, "runner", Vec3(0, 0, 0));
  for (int i = 0; i < 30; ++i) body.Move(Vec3(0, 0, 60.0f / 30.0f));  // 60 units/s at 30 fps
  EXPECT_LT(body.transform().position().z, 9.9f - body.radius);
  // Even one move far past it stops at the wall.
  auto& fast = AddBody(e, "fast", Vec3(3, 0, 0));
  fast.Move(Vec3(0, 0, 500));
  EXPECT_LT(fast.transform().position().z, 9.9f - fast.radius);
}

TEST(CharacterBody, ClimbsAStepLowerThanItsStepOffsetOnly) {
  struct Case {
    float stepHeight;
    bool climbs;
  };
  for (const Case c : {Case{0.2f, true}, Case{0.6f, false}}) {
    Engine e(TestConfig());
    AddBox(e, "floor", Vec3(0, -0.1f, 0), Vec3(10, 0.2f, 40));
    AddBox(e, "step", Vec3(0, c.stepHeight * 0.5f, 10), Vec3(10, c.stepHeight, 10));
    auto& body = AddBody(e, "runner", Vec3(0, 0.2f, 0));
    body.stepOffset = 0.3f;
    Faller f{body};
    for (int i = 0; i < 60 * 3; ++i) f.Frame(Vec3(0, 0, 4));
    const Vec3 p = body.transform().position();
    if (c.climbs) {
      EXPECT_GT(p.z, 6.0f) << c.stepHeight;
      EXPECT_NEAR(p.y, c.stepHeight + body.skinWidth, 0.02f) << c.stepHeight;
    } else {
      EXPECT_LT(p.z, 5.0f) << c.stepHeight;
    }
  }
}

TEST(CharacterBody, TurnedBoxBlocksWhereItsTurnedShapeIs) {
  Engine e(TestConfig());
  // A plank 10 long along z, turned 90 degrees about y so it lies across x instead.
  AddBox(e, "plank", Vec3(0, 1, 5), Vec3(0.4f, 2, 10), false, engine::EulerDegrees({0, 90, 0}));
  auto& blocked = AddBody(e, "a", Vec3(3, 0, 0));
  blocked.Move(Vec3(0, 0, 10));
  EXPECT_NEAR(blocked.transform().position().z, 4.8f - 0.5f - blocked.skinWidth, 2e-3f);
  auto& free = AddBody(e, "b", Vec3(0, 0, 8));
  free.Move(Vec3(0, 0, -2));  // unturned, the plank would fill z 0..10 here
  EXPECT_FLOAT_EQ(free.transform().position().z, 6.0f);
}

TEST(CharacterBody, HeightAndCentreChangesAreExactAndARestoreUnderARoofPushesOut) {
  Engine e(TestConfig());
  AddBox(e, "floor", Vec3(0, -0.1f, 0), Vec3(10, 0.2f, 40));
  AddBox(e, "roof", Vec3(0, 1.6f, 10), Vec3(10, 0.4f, 4));  // underside at 1.4
  auto& body = AddBody(e, "runner", Vec3(0, 0.1f, 6));
  body.height = 2.0f;
  body.center = Vec3(0, 1.0f, 0);
  Faller f{body};
  for (int i = 0; i < 30; ++i) f.Frame(Vec3(0));
  // Two rolls quarter the body; the restores double it back bit for bit.
  for (int roll = 0; roll < 2; ++roll) {
    body.height *= 0.5f;
    body.center.y *= 0.5f;
  }
  EXPECT_EQ(body.height, 0.5f);
  f.Frame(Vec3(0, 0, 240));  // crouched under the roof
  EXPECT_GT(body.transform().position().z, 9.0f);
  for (int restore = 0; restore < 2; ++restore) {
    body.height *= 2.0f;
    body.center.y *= 2.0f;
  }
  EXPECT_EQ(body.height, 2.0f);
  EXPECT_EQ(body.center.y, 1.0f);
  const float before = body.transform().position().y;
  f.Frame(Vec3(0));
  const Vec3 p = body.transform().position();
  EXPECT_LE(p.y, before + 1e-4f);  // not launched upwards
  const physics::Shape shape = body.WorldShape();
  EXPECT_GE(physics::Separate(
                shape, physics::World::Of(e).ShapeOf(*e.FindByName("roof")->GetComponent<physics::BoxCollider>()))
                .distance,
            -1e-3f);  // and no longer inside the roof
}

TEST(CharacterBody, BodiesBlockEachOtherAsCapsules) {
  Engine e(TestConfig());
  auto& runner = AddBody(e, "runner", Vec3(0, 0, 10));
  auto& mummy = AddBody(e, "mummy", Vec3(0, 0, 0));
  mummy.Move(Vec3(0, 0, 20));
  EXPECT_NEAR(mummy.transform().position().z, 10.0f - 2 * 0.5f - mummy.skinWidth, 2e-3f);
  EXPECT_TRUE(mummy.collisionFlags() & kSides);
  EXPECT_FALSE(mummy.collisionFlags() & kAbove);
  (void)runner;
}

}  // namespace
}  // namespace physicstest
