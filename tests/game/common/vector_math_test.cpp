// vector_math_test.cpp: the vector and rotation helpers at their edges: zero and tiny vectors,
// arrival within one step, and blends of parallel, opposite and zero vectors.
// Depends on: game/common/vector_math.h, engine/math.h, GoogleTest.
#include "game/common/vector_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace game {
namespace {

using engine::Quat;
using engine::Vec3;

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(Quat q) { return Finite(Vec3(q.x, q.y, q.z)) && std::isfinite(q.w); }

// Angle between two directions, in double so that the check is sharper than the code checked.
double AngleBetween(Vec3 a, Vec3 b) {
  const glm::dvec3 da(a), db(b);
  return std::atan2(glm::length(glm::cross(da, db)), glm::dot(da, db));
}

// Angle of the rotation taking a to b, either sign of either quaternion.
double RotationAngle(Quat a, Quat b) {
  const glm::dquat da(a), db(b);
  const double cosHalf = std::fabs(glm::dot(da, db)) / (glm::length(da) * glm::length(db));
  return 2.0 * std::acos(std::fmin(cosHalf, 1.0));
}

void ExpectNear(Vec3 actual, Vec3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(CommonVectorMath, NormalizeGivesZeroBelowTheThreshold) {
  struct Case {
    Vec3 v, expected;
  };
  const std::vector<Case> cases{
      {Vec3(0.0f), Vec3(0.0f)},
      {Vec3(1e-6f, 0.0f, 0.0f), Vec3(0.0f)},
      {Vec3(0.0f, -9e-6f, 0.0f), Vec3(0.0f)},
      {Vec3(0.0f, 0.0f, 2e-5f), Vec3(0.0f, 0.0f, 1.0f)},
      {Vec3(3.0f, -4.0f, 0.0f), Vec3(0.6f, -0.8f, 0.0f)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "length " << glm::length(c.v));
    const Vec3 n = Normalize(c.v);
    ASSERT_TRUE(Finite(n));
    ExpectNear(n, c.expected, 1e-6f);
  }
}

TEST(CommonVectorMath, MoveTowardsLandsExactlyOnTargetWithinReach) {
  const Vec3 from(0.1f, 0.2f, 0.3f);
  const Vec3 to(0.7f, 1.9f, -2.3f);
  // A step of exactly the distance: current + offset * (step / distance) misses the target by
  // rounding, and a mover comparing positions would never arrive.
  const float distance = glm::length(to - from);
  struct Case {
    const char* name;
    Vec3 current, target;
    float step;
  };
  const std::vector<Case> arriving{
      {"SamePointNoStep", from, from, 0.0f},
      {"SamePointWithStep", from, from, 1.0f},
      {"WellWithin", from, to, 10.0f},
      {"StepIsTheDistance", from, to, distance},
  };
  for (const Case& c : arriving) {
    SCOPED_TRACE(c.name);
    const Vec3 moved = MoveTowards(c.current, c.target, c.step);
    EXPECT_EQ(moved.x, c.target.x);
    EXPECT_EQ(moved.y, c.target.y);
    EXPECT_EQ(moved.z, c.target.z);
  }

  ExpectNear(MoveTowards(Vec3(0.0f), Vec3(3.0f, 4.0f, 0.0f), 1.0f), Vec3(0.6f, 0.8f, 0.0f), 1e-6f);
  ExpectNear(MoveTowards(from, to, 0.0f), from, 0.0f);
}

TEST(CommonVectorMath, LerpClampsAndHitsItsEnds) {
  struct ClampCase {
    float t, expected;
  };
  const std::vector<ClampCase> clamps{{-1.0f, 0.0f}, {0.0f, 0.0f}, {0.25f, 0.25f},
                                      {1.0f, 1.0f},  {7.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
  for (const ClampCase& c : clamps) EXPECT_EQ(Clamp01(c.t), c.expected) << "t = " << c.t;

  // Ends far apart in size: a + (b - a) * 1 would not give b back.
  const Vec3 a(1e8f, 0.1f, -3.0f);
  const Vec3 b(1.0f, 0.3f, 7.0f);
  EXPECT_EQ(Lerp(a, b, 1.0f), b);
  EXPECT_EQ(Lerp(a, b, 5.0f), b);
  EXPECT_EQ(Lerp(a, b, 0.0f), a);
  EXPECT_EQ(Lerp(a, b, -2.0f), a);
  ExpectNear(Lerp(Vec3(0.0f), Vec3(2.0f, -4.0f, 6.0f), 0.5f), Vec3(1.0f, -2.0f, 3.0f), 1e-6f);
}

// Every case, at every t: finite, exactly an end at and beyond the ends, and in between a
// vector whose length and turn are the given fractions of the way (on the arc from a to b:
// the angles to either end add up to the whole).
TEST(CommonVectorMath, VectorSlerpTurnsAndScalesByFractionForEveryPair) {
  struct Case {
    const char* name;
    Vec3 a, b;
  };
  const std::vector<Case> cases{
      {"ZeroFrom", Vec3(0.0f), Vec3(0.0f, 0.0f, 2.0f)},
      {"ZeroTo", Vec3(1.0f, 2.0f, 3.0f), Vec3(0.0f)},
      {"BothZero", Vec3(0.0f), Vec3(0.0f)},
      {"TinyFrom", Vec3(1e-7f, 0.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f)},
      {"Parallel", Vec3(0.0f, 0.0f, 1.0f), Vec3(0.0f, 0.0f, 3.0f)},
      {"NearlyParallel", Vec3(1.0f, 0.0f, 0.0f), Vec3(1.0f, 1e-6f, 0.0f)},
      {"OppositeAlongX", Vec3(2.0f, 0.0f, 0.0f), Vec3(-1.0f, 0.0f, 0.0f)},
      {"OppositeAlongY", Vec3(0.0f, 1.0f, 0.0f), Vec3(0.0f, -4.0f, 0.0f)},
      {"NearlyOpposite", Vec3(1.0f, 0.0f, 0.0f), Vec3(-1.0f, 1e-6f, 0.0f)},
      {"RightAngle", Vec3(2.0f, 0.0f, 0.0f), Vec3(0.0f, 4.0f, 0.0f)},
      {"Oblique", Vec3(1.0f, 1.0f, 0.0f), Vec3(0.2f, 0.0f, -3.0f)},
  };
  for (const Case& c : cases) {
    const float lengthA = glm::length(c.a);
    const float lengthB = glm::length(c.b);
    const bool withZero = lengthA < kZeroLength || lengthB < kZeroLength;
    const double angle = withZero ? 0.0 : AngleBetween(c.a, c.b);
    for (float t : {-0.5f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.5f}) {
      SCOPED_TRACE(::testing::Message() << c.name << " t = " << t);
      const Vec3 r = Slerp(c.a, c.b, t);
      ASSERT_TRUE(Finite(r));
      if (t <= 0.0f) {
        EXPECT_EQ(r, c.a);
      } else if (t >= 1.0f) {
        EXPECT_EQ(r, c.b);
      } else if (withZero) {
        ExpectNear(r, Lerp(c.a, c.b, t), 1e-6f);
      } else {
        EXPECT_NEAR(glm::length(r), lengthA + (lengthB - lengthA) * t, 1e-5f);
        EXPECT_NEAR(AngleBetween(c.a, r), angle * t, 1e-4);
        EXPECT_NEAR(AngleBetween(r, c.b), angle * (1.0 - t), 1e-4);
      }
    }
  }
  ExpectNear(Slerp(Vec3(1.0f, 0.0f, 0.0f), Vec3(0.0f, 1.0f, 0.0f), 0.5f), Vec3(std::sqrt(0.5f), std::sqrt(0.5f), 0.0f),
             1e-6f);
}

TEST(CommonVectorMath, QuatSlerpGoesTheShortWayAndStaysUnit) {
  const Quat turned = engine::EulerDegrees(Vec3(10.0f, 20.0f, 30.0f));
  struct Case {
    const char* name;
    Quat a, b;
  };
  const std::vector<Case> cases{
      {"Identical", turned, turned},
      {"SameRotationOtherSign", turned, -turned},
      {"NearlyIdentical", turned, turned * engine::AngleAxisDegrees(0.001f, engine::kUp)},
      {"QuarterTurn", engine::Identity(), engine::AngleAxisDegrees(90.0f, engine::kUp)},
      {"QuarterTurnOtherSign", engine::Identity(), -engine::AngleAxisDegrees(90.0f, engine::kUp)},
      {"HalfTurn", engine::Identity(), engine::AngleAxisDegrees(180.0f, engine::kRight)},
      {"DriftedOffUnitLength", turned * 1.01f, engine::AngleAxisDegrees(60.0f, engine::kUp) * 0.98f},
  };
  for (const Case& c : cases) {
    const double angle = RotationAngle(c.a, c.b);
    for (float t : {-1.0f, 0.0f, 0.3f, 0.5f, 1.0f, 2.0f}) {
      SCOPED_TRACE(::testing::Message() << c.name << " t = " << t);
      const Quat r = Slerp(c.a, c.b, t);
      ASSERT_TRUE(Finite(r));
      if (t >= 1.0f) {
        EXPECT_EQ(r, c.b);
        continue;
      }
      EXPECT_NEAR(glm::length(r), 1.0f, 1e-6f);
      EXPECT_NEAR(RotationAngle(c.a, r), angle * Clamp01(t), 2e-3);
      EXPECT_NEAR(RotationAngle(r, c.b), angle * (1.0 - Clamp01(t)), 2e-3);
    }
  }
  // Half way along the short way round is an eighth of a turn, not three eighths.
  const Quat half = Slerp(engine::Identity(), -engine::AngleAxisDegrees(90.0f, engine::kUp), 0.5f);
  ExpectNear(half * engine::kForward, engine::AngleAxisDegrees(45.0f, engine::kUp) * engine::kForward, 1e-6f);
}

TEST(CommonVectorMath, SamePositionBelowTheDistanceThreshold) {
  struct Case {
    Vec3 a, b;
    bool same;
  };
  const Vec3 p(12.0f, 0.5f, -3.0f);
  const std::vector<Case> cases{
      {p, p, true},
      {p, p + Vec3(1e-6f, 0.0f, 0.0f), true},
      {Vec3(0.0f), Vec3(0.0f, 9e-6f, 0.0f), true},
      {Vec3(0.0f), Vec3(0.0f, 0.0f, 2e-5f), false},
      {p, p + Vec3(0.0f, 1e-3f, 0.0f), false},
  };
  for (const Case& c : cases) EXPECT_EQ(SamePosition(c.a, c.b), c.same) << "apart by " << glm::length(c.a - c.b);
}

}  // namespace
}  // namespace game
