// Trigger contacts: enter once, leave once, per pair, in a fixed order, only while active.
#include <gtest/gtest.h>

#include <cmath>

#include "scene_builder.h"

namespace physicstest {
namespace {

using Lines = std::vector<std::string>;

struct TriggerTest : testing::Test {
  Engine e{TestConfig()};
  Lines lines;
  GameObject* gate = nullptr;
  physics::CharacterBody* runner = nullptr;

  void SetUp() override {
    gate = &AddBox(e, "gate", Vec3(0, 1, 10), Vec3(6, 2, 1), true);
    gate->AddComponent<ContactLog>(&lines);
    runner = &AddBody(e, "runner", Vec3(0, 0, 0));
    runner->gameObject().AddComponent<ContactLog>(&lines);
  }
  // Runs along z by `distance` at `speed` units per second, one move per frame.
  void Run(float distance, float speed = 6.0f) {
    const int frames = static_cast<int>(std::fabs(distance / speed) * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) {
      runner->Move(Vec3(0, 0, speed / 60.0f));
      e.Frame(kFrame);
    }
  }
};

TEST_F(TriggerTest, PassingThroughEntersOnceAndLeavesOnce) {
  Run(20);
  EXPECT_EQ(lines, (Lines{"gate entered runner", "runner entered gate", "gate left runner", "runner left gate"}));
}

TEST_F(TriggerTest, StayingInsideReportsNothingMoreAndComingBackEntersAgain) {
  Run(10);
  ASSERT_EQ(lines.size(), 2u);
  for (int i = 0; i < 120; ++i) {  // stands inside, then shuffles about inside
    if (i % 2) runner->Move(Vec3(0, 0, i % 4 == 1 ? 0.05f : -0.05f));
    e.Frame(kFrame);
  }
  EXPECT_EQ(lines.size(), 2u);
  Run(10);
  EXPECT_EQ(lines, (Lines{"gate entered runner", "runner entered gate", "gate left runner", "runner left gate"}));
  Run(10, -6.0f);  // and back into it
  EXPECT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[4], "gate entered runner");
}

TEST_F(TriggerTest, HiddenTriggerReportsNothingAndIsEnteredAnewWhenShownAgain) {
  gate->SetActive(false);
  Run(10);
  EXPECT_TRUE(lines.empty());
  // Shown again with the runner already inside: found at the next physics step, not at the show.
  gate->SetActive(true);
  EXPECT_TRUE(lines.empty());
  e.Frame(kFrame);
  e.Frame(kFrame);
  EXPECT_EQ(lines.size(), 2u);
  // Hidden while overlapping (a coin at pickup): the pair is dropped without a "left".
  gate->SetActive(false);
  e.RunFrames(3, kFrame);
  EXPECT_EQ(lines.size(), 2u);
  gate->SetActive(true);
  e.RunFrames(3, kFrame);
  EXPECT_EQ(lines.size(), 4u);
  // Back in play the gate is a newer collider than the runner, so the runner hears first.
  EXPECT_EQ(lines[2], "runner entered gate");
}

TEST_F(TriggerTest, TriggerMovedByHandIsTestedAtTheNextStep) {
  gate->transform().SetPosition(Vec3(0, 1, 0.2f));  // a pillar sliding onto the runner
  EXPECT_TRUE(lines.empty());
  e.RunFrames(2, kFrame);
  EXPECT_EQ(lines.size(), 2u);
}

TEST_F(TriggerTest, NothingHappensWhileTheTimeScaleIsZero) {
  e.SetTimeScale(0.0f);
  runner->Move(Vec3(0, 0, 10));
  e.RunFrames(30, kFrame);
  EXPECT_TRUE(lines.empty());
  e.SetTimeScale(1.0f);
  e.RunFrames(2, kFrame);
  EXPECT_EQ(lines.size(), 2u);
}

// Hides what it touches, as the contact handler hides a coin.
class Picker : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override {
    picked.push_back(other.gameObject().name + ":" + other.gameObject().tag);
    other.gameObject().SetActive(false);
  }
  Lines picked;
};

TEST(Triggers, BothSidesHearInColliderOrderAndMayHideEachOther) {
  Engine e(TestConfig());
  std::vector<GameObject*> coins;
  for (int i = 0; i < 3; ++i) {
    GameObject& coin = AddBox(e, "coin" + std::to_string(i), Vec3(0, 1, 5), Vec3(1), true);
    coin.tag = "Gold";
    coins.push_back(&coin);
  }
  auto& runner = AddBody(e, "runner", Vec3(0, 0, 0));
  auto& picker = runner.gameObject().AddComponent<Picker>();
  runner.Move(Vec3(0, 0, 5));
  e.RunFrames(2, kFrame);
  EXPECT_EQ(picker.picked, (Lines{"coin0:Gold", "coin1:Gold", "coin2:Gold"}));
  // Shown again, picked again.
  coins[1]->SetActive(true);
  e.RunFrames(2, kFrame);
  EXPECT_EQ(picker.picked.size(), 4u);
  EXPECT_EQ(picker.picked.back(), "coin1:Gold");
}

TEST(Triggers, AnObjectsOwnChildrenNeverPairWithIt) {
  Engine e(TestConfig());
  Lines lines;
  GameObject& group = AddBox(e, "gold group", Vec3(0, 1, 5), Vec3(3, 2, 6), true);
  group.AddComponent<ContactLog>(&lines);
  GameObject& coin = group.AddChild("coin");
  coin.AddComponent<physics::SphereCollider>().isTrigger = true;
  coin.AddComponent<ContactLog>(&lines);
  GameObject& wall = AddBox(e, "wall", Vec3(0, 1, 5), Vec3(0.5f), false);
  wall.AddComponent<ContactLog>(&lines);
  e.RunFrames(2, kFrame);
  // The group and its coin each meet the wall; never each other; two solids never pair.
  EXPECT_EQ(lines,
            (Lines{"gold group entered wall", "wall entered gold group", "coin entered wall", "wall entered coin"}));
}

TEST(Triggers, PendingDestructionGetsNoNotifications) {
  Engine e(TestConfig());
  Lines lines;
  GameObject& gate = AddBox(e, "gate", Vec3(0, 1, 0), Vec3(2), true);
  gate.AddComponent<ContactLog>(&lines);
  auto& runner = AddBody(e, "runner", Vec3(0, 0, 0));
  runner.gameObject().AddComponent<ContactLog>(&lines);
  gate.Destroy();
  e.RunFrames(3, kFrame);
  EXPECT_TRUE(lines.empty());
  EXPECT_EQ(physics::World::Of(e).colliderCount(), 1u);
}

TEST(RigidBody, FallsOntoTheFloorAndStops) {
  Engine e(TestConfig());
  AddBox(e, "floor", Vec3(0, -0.5f, 0), Vec3(10, 1, 10));
  GameObject& crate = AddBox(e, "crate", Vec3(0, 5, 0), Vec3(1));
  auto& rb = crate.AddComponent<physics::RigidBody>();
  GameObject& held = AddBox(e, "held", Vec3(3, 5, 0), Vec3(1));
  held.AddComponent<physics::RigidBody>().isKinematic = true;
  GameObject& floating = AddBox(e, "floating", Vec3(-3, 5, 0), Vec3(1));
  auto& drifting = floating.AddComponent<physics::RigidBody>();
  drifting.useGravity = false;
  drifting.velocity = Vec3(0, 0, 1);
  e.RunFrames(180, kFrame);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f);
  EXPECT_NEAR(rb.velocity.y, 0.0f, 0.2f);
  EXPECT_EQ(held.transform().position(), Vec3(3, 5, 0));
  EXPECT_NEAR(floating.transform().position().z, 3.0f, 0.05f);
  EXPECT_EQ(floating.transform().position().y, 5.0f);
}

}  // namespace
}  // namespace physicstest

namespace physicstest {
namespace {

TEST(Triggers, TwoTriggersPairOnlyWhenOneIsOnABody) {
  Engine e(TestConfig());
  Lines lines;
  auto volume = [&](const std::string& name, Vec3 at, bool trigger) -> GameObject& {
    GameObject& o = AddBox(e, name, at, Vec3(2), trigger);
    o.AddComponent<ContactLog>(&lines);
    return o;
  };
  volume("gold group", Vec3(0, 1, 0), true);
  volume("pillar", Vec3(0.5f, 1, 0), true);        // two volumes lying in each other: nothing
  volume("camera box", Vec3(-0.5f, 1, 0), false);  // a solid moved by hand: pairs
  GameObject& crate = e.CreateObject("crate");     // a trigger on a rigid body: pairs
  crate.transform().SetPosition(Vec3(0, 1, 0.5f));
  crate.AddComponent<physics::RigidBody>().isKinematic = true;
  crate.AddComponent<physics::SphereCollider>().isTrigger = true;
  crate.AddComponent<ContactLog>(&lines);
  e.RunFrames(2, kFrame);
  auto has = [&](const std::string& line) { return std::count(lines.begin(), lines.end(), line) == 1; };
  EXPECT_FALSE(has("gold group entered pillar"));
  EXPECT_TRUE(has("gold group entered camera box"));
  EXPECT_TRUE(has("pillar entered camera box"));
  EXPECT_TRUE(has("gold group entered crate"));
  EXPECT_TRUE(has("pillar entered crate"));
}

}  // namespace
}  // namespace physicstest
