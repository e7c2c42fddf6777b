// Exact separation and sweeps between the two shape kinds.
#include <gtest/gtest.h>

#include "physics/geometry.h"

namespace physicstest {
namespace {

using engine::Vec3;
using physics::MakeBox;
using physics::MakeRound;
using physics::Shape;

Shape Sphere(Vec3 c, float r) { return MakeRound({c, c, r}); }
Shape Cube(Vec3 c, Vec3 half, engine::Quat q = engine::Identity()) { return MakeBox({c, q, half}); }

TEST(Geometry, SeparationBetweenEveryPairOfKinds) {
  struct Case {
    const char* what;
    Shape a, b;
    float distance;
    Vec3 normal;
  };
  const Case cases[] = {
      {"sphere above a floor", Sphere({0.3f, 2, -4}, 0.5f), Cube({0, -0.1f, 0}, {5, 0.1f, 50}), 1.5f, {0, 1, 0}},
      {"capsule beside a wall",
       MakeRound({{0, 0.5f, 0}, {0, 1.5f, 0}, 0.5f}),
       Cube({2, 1, 0}, {0.1f, 1, 5}),
       1.4f,
       {-1, 0, 0}},
      {"spheres apart", Sphere({0, 0, 0}, 1), Sphere({0, 0, 3}, 1), 1.0f, {0, 0, -1}},
      {"boxes overlapping", Cube({0, 0, 0}, {1, 1, 1}), Cube({0, 1.5f, 0}, {1, 1, 1}), -0.5f, {0, -1, 0}},
      {"sphere inside a box", Sphere({0, 0.8f, 0}, 0.1f), Cube({0, 0, 0}, {1, 1, 1}), -0.3f, {0, 1, 0}},
      // A pillar stood up by -89.98 degrees about x: its long axis now runs along y.
      {"stood-up pillar",
       Sphere({0, 3.4f, 0}, 0.5f),
       Cube({0, 0, 0}, {0.3f, 0.3f, 3}, engine::EulerDegrees({-89.98f, 0, 0})),
       -0.1f,
       {0, 1, 0}},
  };
  for (const Case& c : cases) {
    const physics::Separation s = physics::Separate(c.a, c.b);
    EXPECT_NEAR(s.distance, c.distance, 1e-3f) << c.what;
    EXPECT_NEAR(glm::distance(s.normal, c.normal), 0.0f, 1e-3f) << c.what;
  }
  // An unturned floor gives a normal that is exactly up, so sliding keeps x and z exact.
  const physics::Separation floor = physics::Separate(Sphere({0.3f, 2, -4}, 0.5f), Cube({0, -0.1f, 0}, {5, 0.1f, 50}));
  EXPECT_EQ(floor.normal, Vec3(0, 1, 0));
}

TEST(Geometry, SweepStopsAtTheSkinAndIgnoresWhatItMovesAwayFrom) {
  const Shape ball = Sphere({0, 0, 0}, 0.5f);
  const Shape wall = Cube({0, 0, 10}, {5, 5, 0.1f});
  auto hit = physics::Sweep(ball, {0, 0, 20}, wall, 0.08f);
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->fraction * 20.0f, 9.9f - 0.5f - 0.08f, 1e-4f);
  EXPECT_FALSE(physics::Sweep(ball, {0, 0, -20}, wall, 0.08f));
  EXPECT_FALSE(physics::Sweep(ball, {0, 0, 5}, wall, 0.08f));   // falls short
  EXPECT_FALSE(physics::Sweep(ball, {20, 0, 0}, wall, 0.08f));  // passes alongside
}

}  // namespace
}  // namespace physicstest
