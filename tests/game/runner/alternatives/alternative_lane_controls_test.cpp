// alternative_lane_controls_test.cpp: the three keyboard-capable controls. CharacterMovement:
// its three positions, right winning over left, the eased x the body follows. LaneChanger:
// lanes 0..2 by the arrow keys or any step, refused at the edges and near int's limits.
// PlayerController: the range clamp before the slide, the slide along its own right axis, and
// gold groups dropped from the real gold pool on Space.
// Depends on: game/runner/alternatives/character_movement.h, lane_changer.h, player_controller.h,
// game/world/gold_object_pooler.h, game/input/swipes_controller.h, engine, physics,
// test_engine.h, GoogleTest.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "game/common/side.h"
#include "game/common/test_engine.h"
#include "game/input/swipes_controller.h"
#include "game/runner/alternatives/character_movement.h"
#include "game/runner/alternatives/lane_changer.h"
#include "game/runner/alternatives/player_controller.h"
#include "game/world/gold_object_pooler.h"
#include "physics/character_body.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Key;
using engine::Vec2;
using engine::Vec3;

constexpr double kFrame = test::kFrame;
constexpr float kDt = static_cast<float>(kFrame);

void PressKeys(engine::Engine& e, const std::set<Key>& keys) {
  for (Key k : keys) e.input().KeyDown(k);
  for (Key k : keys) e.input().KeyUp(k);  // pressed this frame, not held beyond it
}

// --- CharacterMovement -----------------------------------------------------------------------

// A dodger floating clear of everything, so each of its moves lands exactly where asked.
CharacterMovement& BuildDodger(test::TestEngine& t, SIDE side, float xValue, float speedDodge) {
  t.e.RegisterLevel("Gameplay", [=](engine::Engine& e) {
    e.CreateObject("SwipeController").AddComponent<SwipesController>();
    GameObject& runner = e.CreateObject("Runner");
    runner.transform().SetPosition(Vec3(0.0f, 5.0f, 0.0f));
    runner.AddComponent<physics::CharacterBody>().center = Vec3(0.0f, 1.0f, 0.0f);
    auto& dodge = runner.AddComponent<CharacterMovement>();
    dodge.m_Side = side;
    dodge.xValue = xValue;
    dodge.speedDodge = speedDodge;
  });
  t.e.LoadLevelNow("Gameplay");
  return *CharacterMovement::instance;
}

struct DodgeCase {
  const char* name;
  SIDE from;
  std::set<Key> keys;
  SIDE to;
  float newXPos;  // with xValue 3; a refused move leaves the starting 0
};

void PrintTo(const DodgeCase& c, std::ostream* os) { *os << c.name; }

class RunnerCharacterMovementKeys : public ::testing::TestWithParam<DodgeCase> {};

TEST_P(RunnerCharacterMovementKeys, MovesOnePositionOverRightFirst) {
  const DodgeCase& c = GetParam();
  test::TestEngine t;
  CharacterMovement& dodge = BuildDodger(t, c.from, 3.0f, 0.0f);
  PressKeys(t.e, c.keys);
  t.e.Frame(kFrame);
  EXPECT_EQ(dodge.m_Side, c.to);
  EXPECT_EQ(dodge.newXPos, c.newXPos);
  EXPECT_EQ(dodge.swipeRight, c.keys.count(Key::D) + c.keys.count(Key::Right) > 0);
  EXPECT_EQ(dodge.swipeLeft, c.keys.count(Key::A) + c.keys.count(Key::Left) > 0);
  t.e.Frame(kFrame);
  EXPECT_FALSE(dodge.swipeLeft || dodge.swipeRight);  // requests last the frame of the press
  EXPECT_EQ(dodge.m_Side, c.to);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerCharacterMovementKeys,
    ::testing::Values(DodgeCase{"MidRightWithD", SIDE::Mid, {Key::D}, SIDE::Right, 3.0f},
                      DodgeCase{"MidRightWithArrow", SIDE::Mid, {Key::Right}, SIDE::Right, 3.0f},
                      DodgeCase{"MidLeftWithA", SIDE::Mid, {Key::A}, SIDE::Left, -3.0f},
                      DodgeCase{"MidLeftWithArrow", SIDE::Mid, {Key::Left}, SIDE::Left, -3.0f},
                      DodgeCase{"LeftBackToMid", SIDE::Left, {Key::D}, SIDE::Mid, 0.0f},
                      DodgeCase{"RightBackToMid", SIDE::Right, {Key::A}, SIDE::Mid, 0.0f},
                      DodgeCase{"NoFurtherRight", SIDE::Right, {Key::D}, SIDE::Right, 0.0f},
                      DodgeCase{"NoFurtherLeft", SIDE::Left, {Key::Left}, SIDE::Left, 0.0f},
                      DodgeCase{"BothGoRight", SIDE::Mid, {Key::A, Key::D}, SIDE::Right, 3.0f},
                      // Right is taken even where it cannot go: the left is not tried instead.
                      DodgeCase{"BothAtTheRightEdgeStay", SIDE::Right, {Key::Left, Key::Right}, SIDE::Right, 0.0f}),
    [](const ::testing::TestParamInfo<DodgeCase>& info) { return std::string(info.param.name); });

TEST(RunnerCharacterMovement, BodyFollowsTheEasedXOnSwipes) {
  test::TestEngine t;
  CharacterMovement& dodge = BuildDodger(t, SIDE::Mid, 3.0f, 6.0f);
  GameObject& runner = dodge.gameObject();
  t.e.Frame(kFrame);
  EXPECT_EQ(runner.transform().position().x, 0.0f);

  const Vec2 press{540.0f, 960.0f};
  t.e.input().MouseDown(press);
  t.e.Frame(kFrame);
  t.e.input().MouseMove(press + Vec2(200.0f, 0.0f));
  t.e.Frame(kFrame);  // the detector runs first: the dodge starts in the swipe's frame
  EXPECT_EQ(dodge.m_Side, SIDE::Right);
  EXPECT_NEAR(dodge.x, 3.0f * 6.0f * kDt, 1e-6f);  // a tenth of the way at 60 frames a second
  EXPECT_EQ(runner.transform().position().x, dodge.x);
  t.e.input().MouseUp(press + Vec2(200.0f, 0.0f));

  float last = dodge.x;
  for (int i = 0; i < 120; ++i) {
    t.e.Frame(kFrame);
    ASSERT_GT(dodge.x, last);
    ASSERT_LE(dodge.x, 3.0f);
    last = dodge.x;
  }
  EXPECT_NEAR(runner.transform().position().x, 3.0f, 1e-3f);
  EXPECT_EQ(runner.transform().position().y, 5.0f);  // sideways only
  EXPECT_EQ(runner.transform().position().z, 0.0f);
}

TEST(RunnerCharacterMovement, AFastEaseLandsExactlyOnThePosition) {
  test::TestEngine t;
  CharacterMovement& dodge = BuildDodger(t, SIDE::Mid, 2.5f, 120.0f);  // 2 × a frame: clamped to 1
  PressKeys(t.e, {Key::A});
  t.e.Frame(kFrame);
  EXPECT_EQ(dodge.x, -2.5f);
  EXPECT_EQ(dodge.gameObject().transform().position().x, -2.5f);
}

// --- LaneChanger -----------------------------------------------------------------------------

struct LaneCase {
  const char* name;
  std::int32_t configured;            // what the level set before start-up
  std::vector<std::set<Key>> frames;  // keys pressed in each frame
  std::vector<std::int32_t> lanes;    // the lane after each frame
};

void PrintTo(const LaneCase& c, std::ostream* os) { *os << c.name; }

class RunnerLaneChangerKeys : public ::testing::TestWithParam<LaneCase> {};

TEST_P(RunnerLaneChangerKeys, ArrowsStepWithinTheThreeLanes) {
  const LaneCase& c = GetParam();
  test::TestEngine t;
  t.e.RegisterLevel("Gameplay", [&c](engine::Engine& e) {
    e.CreateObject("Runner").AddComponent<LaneChanger>().m_CurrentLane = c.configured;
  });
  t.e.LoadLevelNow("Gameplay");
  LaneChanger& lanes = *t.e.FindComponent<LaneChanger>();
  ASSERT_EQ(c.frames.size(), c.lanes.size());
  for (std::size_t i = 0; i < c.frames.size(); ++i) {
    PressKeys(t.e, c.frames[i]);
    t.e.Frame(kFrame);
    EXPECT_EQ(lanes.m_CurrentLane, c.lanes[i]) << "frame " << i;
    EXPECT_EQ(lanes.m_TargetPosition, Vec3(static_cast<float>(c.lanes[i] - 1), 0.0f, 0.0f));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerLaneChangerKeys,
    ::testing::Values(LaneCase{"LeftIgnoredInLaneZero", 1, {{Key::Left}, {Key::Left}, {}}, {0, 0, 0}},
                      LaneCase{"RightIgnoredInLaneTwo", 1, {{Key::Right}, {Key::Right}}, {2, 2}},
                      LaneCase{"BackAndForth", 1, {{Key::Left}, {Key::Right}, {Key::Right}, {Key::Left}}, {0, 1, 2, 1}},
                      LaneCase{"LeftWinsInOneFrame", 1, {{Key::Left, Key::Right}}, {0}},
                      LaneCase{"LettersAreNotArrows", 1, {{Key::A}, {Key::D}}, {1, 1}},
                      // Start-up puts it in the middle whatever the level said, before the first frame step.
                      LaneCase{"StartsInTheMiddle", 0, {{Key::Right}}, {2}},
                      LaneCase{"StartsInTheMiddleFromOutside", 7, {{}, {Key::Left}}, {1, 0}}),
    [](const ::testing::TestParamInfo<LaneCase>& info) { return std::string(info.param.name); });

TEST(RunnerLaneChanger, AnyStepIsTakenOnlyIntoALane) {
  test::TestEngine t;
  LaneChanger& lanes = t.e.CreateObject("Runner").AddComponent<LaneChanger>();
  t.e.Frame(kFrame);
  struct Step {
    std::int32_t from;
    int step;
    std::int32_t to;
  };
  // Steps near int's limits must be refused, not wrap round into a lane.
  const Step steps[] = {{1, 1, 2},       {1, -1, 0},      {0, 2, 2},       {2, -2, 0},
                        {1, 2, 1},       {0, 3, 0},       {2, 0, 2},       {1, INT_MAX, 1},
                        {2, INT_MAX, 2}, {0, INT_MIN, 0}, {2, INT_MIN, 2}, {1, INT_MIN + 1, 1}};
  for (const Step& s : steps) {
    lanes.ChangeLane(s.from - lanes.m_CurrentLane);
    ASSERT_EQ(lanes.m_CurrentLane, s.from);
    lanes.ChangeLane(s.step);
    EXPECT_EQ(lanes.m_CurrentLane, s.to) << s.from << " by " << s.step;
    EXPECT_EQ(lanes.m_TargetPosition.x, static_cast<float>(s.to - 1));
  }
}

// --- PlayerController ------------------------------------------------------------------------

// Counts its creations: a dropped group is created when the controller first shows it.
class CreationProbe : public engine::Component {
 public:
  explicit CreationProbe(int* created) : created_(created) {}
  void OnCreate() override { ++*created_; }

 private:
  int* created_;
};

struct Keyboard {
  test::TestEngine t;
  engine::Engine& e = t.e;
  int created = 0;

  // The level: a gold pool of `pooled` groups (none: no pool at all) and the controller.
  PlayerController& Build(Vec3 start, int pooled, engine::Quat rotation = engine::Identity()) {
    engine::TemplatePtr group = engine::MakeTemplate(
        "Gold Group",
        [this](GameObject& root) {
          root.AddComponent<CreationProbe>(&created);
          root.AddChild("Coin").tag = "Gold";
        },
        Vec3(0.0f, 0.0f, -50.0f));
    e.RegisterLevel("Gameplay", [=](engine::Engine& en) {
      if (pooled > 0) {
        auto& pool = en.CreateObject("Gold Pooler").AddComponent<GoldObjectPooler>();
        pool.objectToPool = {group};
        pool.amountToPool = pooled;
      }
      GameObject& player = en.CreateObject("Player");
      player.transform().SetPosition(start);
      player.transform().SetRotation(rotation);
      player.AddComponent<PlayerController>();
    });
    e.LoadLevelNow("Gameplay");
    return *e.FindComponent<PlayerController>();
  }
};

struct ClampCase {
  const char* name;
  float startX;
  std::set<Key> held;  // during the first frame only
  float firstX;        // after the first frame
  float secondX;       // after a second frame with nothing held
};

void PrintTo(const ClampCase& c, std::ostream* os) { *os << c.name; }

class RunnerPlayerControllerRange : public ::testing::TestWithParam<ClampCase> {};

TEST_P(RunnerPlayerControllerRange, PulledBackBeforeTheFramesSlide) {
  const ClampCase& c = GetParam();
  Keyboard k;
  PlayerController& player = k.Build(Vec3(c.startX, 0.0f, 7.0f), 0);
  for (Key key : c.held) k.e.input().KeyDown(key);
  k.e.Frame(kFrame);
  EXPECT_NEAR(player.transform().position().x, c.firstX, 1e-4f);
  for (Key key : c.held) k.e.input().KeyUp(key);
  k.e.Frame(kFrame);
  EXPECT_NEAR(player.transform().position().x, c.secondX, 1e-4f);
  EXPECT_EQ(player.horizontalInput, 0.0f);
  EXPECT_EQ(player.transform().position().z, 7.0f);
}

constexpr float kSlide = 20.0f * kDt;  // one frame at full axis

INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerPlayerControllerRange,
    ::testing::Values(ClampCase{"BeyondRight", 25.0f, {}, 20.0f, 20.0f},
                      ClampCase{"BeyondLeft", -30.0f, {}, -20.0f, -20.0f},
                      ClampCase{"BeyondRightSlidingOut", 25.0f, {Key::D}, 20.0f + kSlide, 20.0f},
                      ClampCase{"BeyondRightSlidingIn", 25.0f, {Key::Left}, 20.0f - kSlide, 20.0f - kSlide},
                      // Inside the range a slide may carry it out; only the next frame brings it back.
                      ClampCase{"SlidesOutFromInside", 19.9f, {Key::Right}, 19.9f + kSlide, 20.0f},
                      ClampCase{"BothWaysCancel", 3.0f, {Key::A, Key::D}, 3.0f, 3.0f}),
    [](const ::testing::TestParamInfo<ClampCase>& info) { return std::string(info.param.name); });

TEST(RunnerPlayerController, SlidesAlongItsOwnRightAxis) {
  Keyboard k;
  // Turned to face +x, its right is the world's -z.
  PlayerController& player = k.Build(Vec3(1.0f, 0.0f, 0.0f), 0, engine::EulerDegrees(Vec3(0.0f, 90.0f, 0.0f)));
  k.e.input().KeyDown(Key::D);
  k.e.RunFrames(30, kFrame);
  EXPECT_EQ(player.horizontalInput, 1.0f);
  const Vec3 p = player.transform().position();
  EXPECT_NEAR(p.x, 1.0f, 1e-4f);
  EXPECT_NEAR(p.z, -30.0f * kSlide, 1e-3f);
}

TEST(RunnerPlayerController, SpaceDropsTheNextPooledGroupWhereItStands) {
  Keyboard k;
  PlayerController& player = k.Build(Vec3(4.0f, 0.0f, 7.0f), 2);
  k.e.Frame(kFrame);
  const auto& pool = GoldObjectPooler::SharedInstance->pooledObjects;
  ASSERT_EQ(pool.size(), 2u);

  k.e.input().KeyDown(Key::Space);
  k.e.input().KeyUp(Key::Space);
  k.e.Frame(kFrame);
  EXPECT_TRUE(pool[0]->activeInHierarchy());
  EXPECT_FALSE(pool[1]->activeInHierarchy());
  EXPECT_EQ(k.created, 1);
  EXPECT_EQ(pool[0]->transform().position(), Vec3(4.0f, 0.0f, 7.0f));

  // A slide and a drop in one frame: the group lands where the slide took the controller.
  k.e.input().KeyDown(Key::D);
  k.e.input().KeyDown(Key::Space);
  k.e.input().KeyUp(Key::Space);
  k.e.Frame(kFrame);
  EXPECT_NEAR(player.transform().position().x, 4.0f + kSlide, 1e-5f);
  EXPECT_TRUE(pool[1]->activeInHierarchy());
  EXPECT_EQ(pool[1]->transform().position(), player.transform().position());
  EXPECT_EQ(pool[0]->transform().position(), Vec3(4.0f, 0.0f, 7.0f));  // the first stays put

  // The pool is used up: Space now drops nothing and disturbs nothing.
  k.e.input().KeyUp(Key::D);
  k.e.input().KeyDown(Key::Space);
  k.e.input().KeyUp(Key::Space);
  ::testing::internal::CaptureStderr();
  k.e.Frame(kFrame);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(k.created, 2);
  EXPECT_EQ(pool[0]->transform().position(), Vec3(4.0f, 0.0f, 7.0f));
}

// An earlier engine's pool is gone; a level without one must not reach through its handle.
TEST(RunnerPlayerController, SpaceWithoutAPoolDropsNothing) {
  {
    Keyboard earlier;
    earlier.Build(Vec3(0.0f), 1);
    earlier.e.Frame(kFrame);
    ASSERT_TRUE(GoldObjectPooler::SharedInstance);
  }
  Keyboard k;
  PlayerController& player = k.Build(Vec3(2.0f, 0.0f, 0.0f), 0);
  EXPECT_FALSE(GoldObjectPooler::SharedInstance);
  k.e.input().KeyDown(Key::Space);
  k.e.input().KeyUp(Key::Space);
  ::testing::internal::CaptureStderr();
  k.e.Frame(kFrame);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");  // no failure reported
  EXPECT_EQ(player.transform().position(), Vec3(2.0f, 0.0f, 0.0f));
}

}  // namespace
}  // namespace game
