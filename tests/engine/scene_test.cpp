// Scene objects: active flags, finding, and transforms in a hierarchy.
#include <gtest/gtest.h>

#include <vector>

#include "engine/engine.h"
#include "probe.h"

namespace enginetest {
namespace {

using engine::Engine;
using engine::GameObject;
using engine::Vec3;

class Tunnel : public engine::Component {};

void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(Scene, FindSeesActiveObjectsOnlyInCreationOrder) {
  Engine e(TestConfig());
  GameObject& panel = e.CreateObject("panel");
  GameObject& button = panel.AddChild("button");
  button.tag = "Tunnel";
  button.AddComponent<Tunnel>();
  GameObject& other = e.CreateObject("button");
  other.tag = "Tunnel";

  EXPECT_EQ(e.FindByName("button"), &button);
  EXPECT_EQ(e.FindAllByTag("Tunnel").size(), 2u);
  panel.SetActive(false);
  EXPECT_TRUE(button.activeSelf());
  EXPECT_FALSE(button.activeInHierarchy());
  EXPECT_EQ(e.FindByName("button"), &other);
  EXPECT_EQ(e.FindByTag("Tunnel"), &other);
  EXPECT_EQ(e.FindComponent<Tunnel>(), nullptr);
  panel.SetActive(true);
  EXPECT_NE(e.FindComponent<Tunnel>(), nullptr);
}

TEST(Scene, WorldPoseFollowsTheParentChain) {
  Engine e(TestConfig());
  GameObject& parent = e.CreateObject("track piece");
  parent.transform().SetLocalPosition(Vec3(168, -67.8f, 200));
  parent.transform().SetLocalRotation(engine::EulerDegrees({0, 90, 0}));
  GameObject& child = parent.AddChild("trigger");
  child.transform().SetLocalPosition(Vec3(0, 0, 10));  // 10 ahead of the parent, along its +z
  ExpectNear(child.transform().position(), Vec3(178, -67.8f, 200));
  ExpectNear(child.transform().forward(), Vec3(1, 0, 0));

  child.transform().SetPosition(Vec3(168, -67.8f, 205));
  ExpectNear(child.transform().localPosition(), Vec3(-5, 0, 0));
}

TEST(Scene, SetParentKeepsTheWorldPose) {
  Engine e(TestConfig());
  GameObject& pool = e.CreateObject("pool");
  pool.transform().SetLocalPosition(Vec3(10, 0, 0));
  pool.transform().SetLocalRotation(engine::EulerDegrees({0, 45, 0}));
  pool.transform().SetLocalScale(Vec3(2.0f));
  GameObject& copy = e.CreateObject("copy");
  copy.transform().SetLocalPosition(Vec3(1, 2, 3));
  copy.transform().SetLocalRotation(engine::EulerDegrees({-89.98f, 0, 0}));

  copy.SetParent(&pool);
  ExpectNear(copy.transform().position(), Vec3(1, 2, 3));
  ExpectNear(copy.transform().forward(), engine::EulerDegrees({-89.98f, 0, 0}) * engine::kForward);
  ExpectNear(copy.transform().lossyScale(), Vec3(1.0f));

  copy.SetParent(nullptr);
  ExpectNear(copy.transform().localPosition(), Vec3(1, 2, 3));
}

TEST(Scene, MovesAndTurnsInItsOwnAxes) {
  Engine e(TestConfig());
  GameObject& o = e.CreateObject("scenery");
  o.transform().SetLocalRotation(engine::EulerDegrees({0, 90, 0}));  // facing +x
  o.transform().Translate(Vec3(0, 0, -2));                           // backwards along its own z
  ExpectNear(o.transform().position(), Vec3(-2, 0, 0));

  GameObject& ankh = e.CreateObject("ankh");
  ankh.transform().Rotate(Vec3(90, 0, 0));  // about its own x
  ExpectNear(ankh.transform().forward(), Vec3(0, -1, 0));
  ankh.transform().RotateAbout(Vec3(0, 1, 0), 180);  // about its own (now turned) up axis
  ExpectNear(ankh.transform().forward(), Vec3(0, 1, 0));
}

TEST(Scene, EulerAnglesTurnZThenXThenY) {
  const engine::Quat q = engine::EulerDegrees({90, 90, 0});
  // x first would tip +z down to -y; the turn about y then leaves it there.
  ExpectNear(q * engine::kForward, Vec3(0, -1, 0));
  ExpectNear(q * engine::kUp, Vec3(1, 0, 0));
}

// Hears the world shifts it is told of.
class ShiftListener : public engine::Component {
 public:
  std::vector<Vec3> heard;
  void OnWorldShifted(Vec3 offset) override { heard.push_back(offset); }
};

// A long run brings the world back to the origin: every place moves by the offset exactly, so
// distances keep their bits, and a holder of pooled copies stays at home while its copies move.
TEST(Scene, AWorldShiftMovesEveryPlaceByTheOffsetAndKeepsHoldersAtHome) {
  Engine e(TestConfig());
  const Vec3 offset(0.0f, 0.0f, -31000.0f);
  GameObject& runner = e.CreateObject("runner");
  runner.transform().SetPosition(Vec3(1.0f, 0.0f, 31500.3f));
  runner.AddChild("model").transform().SetLocalPosition(Vec3(0.0f, 1.0f, 0.0f));
  auto& runnerEars = runner.AddComponent<ShiftListener>();
  GameObject& pool = e.CreateObject("pool");
  GameObject& placed = pool.AddChild("placed");
  placed.transform().SetPosition(Vec3(2.5f, 0.0f, 31600.25f));
  GameObject& retired = pool.AddChild("retired");
  auto& retiredEars = retired.AddComponent<ShiftListener>();
  retired.SetActive(false);
  GameObject& neverShown = pool.AddChild("never shown");
  neverShown.SetActive(false);
  auto& neverShownEars = neverShown.AddComponent<ShiftListener>();
  GameObject& coin = neverShown.AddChild("coin");  // a copy's part, not a placed thing
  coin.transform().SetLocalPosition(Vec3(0.0f, 0.9f, 0.0f));
  GameObject& lone = e.CreateObject("lone");
  lone.transform().SetPosition(Vec3(0.0f, 0.0f, 5.0f));
  const float gap = placed.transform().position().z - runner.transform().position().z;

  e.ShiftWorld(offset);

  EXPECT_EQ(runner.transform().position(), Vec3(1.0f, 0.0f, 31500.3f - 31000.0f));
  EXPECT_EQ(runner.children()[0]->transform().position(), Vec3(1.0f, 1.0f, 31500.3f - 31000.0f));
  EXPECT_EQ(pool.transform().position(), Vec3(0.0f));
  EXPECT_EQ(placed.transform().position(), Vec3(2.5f, 0.0f, 600.25f));
  EXPECT_EQ(placed.transform().position().z - runner.transform().position().z, gap);
  EXPECT_EQ(lone.transform().position().z, -30995.0f);  // nothing hangs from it: it moves
  EXPECT_EQ(neverShown.transform().position().z, -31000.0f);
  EXPECT_EQ(coin.transform().localPosition(), Vec3(0.0f, 0.9f, 0.0f));
  EXPECT_EQ(runnerEars.heard, std::vector<Vec3>{offset});
  EXPECT_EQ(retiredEars.heard, std::vector<Vec3>{offset});  // hidden, but it keeps places
  EXPECT_TRUE(neverShownEars.heard.empty());                // reads its places when it first wakes
}

}  // namespace
}  // namespace enginetest
