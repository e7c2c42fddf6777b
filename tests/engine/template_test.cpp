// Templates build fresh trees whose internal references point into the copy.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "probe.h"

namespace enginetest {
namespace {

using engine::Engine;
using engine::GameObject;
using engine::Ref;
using engine::Vec3;

// Instantiates one template twice and checks that the two trees are independent. The build
// function adds a Pillar to the root it is given and points pointA and pointB at children made in
// the same run, so each copy's references lead to its own children. The test then compares
// parents, places and the effect of a later change across the copies.
class Pillar : public engine::Component {
 public:
  Ref<GameObject> pointA;
  Ref<GameObject> pointB;
  float speed = 0.0f;
};

engine::TemplatePtr PillarTemplate() {
  return engine::MakeTemplate(
      "Pillar",
      [](GameObject& root) {
        root.tag = "Obstacle";
        auto& pillar = root.AddComponent<Pillar>();
        GameObject& a = root.AddChild("Point A");
        a.transform().SetLocalPosition(Vec3(-2.5f, 0, 0));
        GameObject& b = root.AddChild("Point B");
        b.transform().SetLocalPosition(Vec3(2.5f, 0, 0));
        pillar.pointA = a;
        pillar.pointB = b;
        pillar.speed = 0.7f;
      },
      Vec3(0, 1, 50));
}

TEST(Templates, EachCopyIsFreshWithReferencesIntoItself) {
  Engine e(TestConfig());
  auto t = PillarTemplate();
  GameObject& first = e.Instantiate(*t);
  GameObject& second = e.Instantiate(*t, Vec3(0, 0, 100), engine::EulerDegrees({-89.98f, 0, 0}));

  auto* p1 = first.GetComponent<Pillar>();
  auto* p2 = second.GetComponent<Pillar>();
  ASSERT_TRUE(p1 && p2);
  EXPECT_EQ(p1->pointA->parent(), &first);
  EXPECT_EQ(p2->pointA->parent(), &second);
  EXPECT_NE(p1->pointB.get(), p2->pointB.get());
  EXPECT_EQ(p2->speed, 0.7f);
  EXPECT_EQ(first.tag, "Obstacle");

  // The first stands at the template's own place, the second where it was asked to.
  EXPECT_EQ(first.transform().position(), Vec3(0, 1, 50));
  EXPECT_EQ(second.transform().position(), Vec3(0, 0, 100));
  // The second copy is tilted about the x axis, which leaves an offset along x alone: point B
  // lands at x = 0 + 2.5 and z = 100 + 0.
  const Vec3 b = p2->pointB->transform().position();
  EXPECT_NEAR(b.x, 2.5f, 1e-5f);
  EXPECT_NEAR(b.z, 100.0f, 1e-5f);

  // Changing one copy leaves the other alone.
  p1->pointA->transform().SetLocalPosition(Vec3(-9.0f, 0, 0));
  EXPECT_FLOAT_EQ(p2->pointA->transform().localPosition().x, -2.5f);
}

}  // namespace
}  // namespace enginetest
