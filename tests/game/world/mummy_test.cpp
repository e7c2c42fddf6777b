// mummy_test.cpp: the mummy chaser. The manager's one copy, made 0.1 s of game time after its
// start-up where the manager stands, unturned; the mummy's speed growing to maxSpeed, a template
// speed above it cut at once; the chase straight at the runner in all three axes, with no
// gravity; the short-distance cut-off that keeps it from going NaN on top of the runner; the
// stop for good at the runner's fatal contact; levels without a runner or a template.
// Depends on: game/world/{mummy,mummy_manager}.h, game/runner/player.h, engine, physics,
// test_engine.h, GoogleTest.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <stdexcept>
#include <string>

#include "engine/animator.h"
#include "engine/engine.h"
#include "game/common/test_engine.h"
#include "game/runner/player.h"
#include "game/world/mummy.h"
#include "game/world/mummy_manager.h"
#include "physics/character_body.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::TemplatePtr;
using engine::Vec3;

constexpr float kDt = static_cast<float>(test::kFrame);
constexpr Vec3 kManagerAt{0.0f, 0.0f, -3.0f};
// Start-up in the first frame, its 0.1 s wait over in the seventh: 6 frames of 1/60 s.
constexpr int kFramesToCreation = 7;

template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

struct Tuning {
  float forwardSpeed = 0.0f;
  float maxSpeed = 6.0f;
  float accelaration = 2.0f;
};

// The mummy template as the content makes it, standing and turned somewhere the copy must not
// inherit.
TemplatePtr MummyTemplate(Tuning tuning) {
  return engine::MakeTemplate(
      "Mummy",
      [tuning](GameObject& root) {
        root.AddComponent<physics::CharacterBody>().center = Vec3(0.0f, 1.0f, 0.0f);
        root.AddComponent<engine::Animator>();
        auto& mummy = root.AddComponent<Mummy>();
        mummy.forwardSpeed = tuning.forwardSpeed;
        mummy.maxSpeed = tuning.maxSpeed;
        mummy.accelaration = tuning.accelaration;
      },
      Vec3(5.0f, 5.0f, 5.0f), engine::EulerDegrees({0.0f, 90.0f, 0.0f}));
}

struct ChaseLevel {
  Ref<GameObject> runner;  // empty in a level without one
  Vec3 runnerAt() const { return runner->transform().position(); }
};

// The gameplay level: the runner (tagged "Player", with its contact handler) unless told
// otherwise, and the mummy manager with the given template.
ChaseLevel BuildLevel(test::TestEngine& t, TemplatePtr mummy, Vec3 runnerAt, bool withRunner = true) {
  t.e.RegisterLevel("Gameplay", [=](engine::Engine& e) {
    if (withRunner) {
      GameObject& runner = e.CreateObject("DEFAULT BOY");
      runner.tag = "Player";
      runner.transform().SetPosition(runnerAt);
      runner.AddComponent<engine::Animator>();
      runner.AddComponent<Player>();
    }
    GameObject& manager = e.CreateObject("Mummy Manager");
    manager.transform().SetPosition(kManagerAt);
    manager.AddComponent<MummyManager>().mummy = mummy;
  });
  t.e.LoadLevelNow("Gameplay");
  return {t.e.FindByName("DEFAULT BOY")};
}

Mummy& RunUntilCreated(test::TestEngine& t) {
  t.e.RunFrames(kFramesToCreation, test::kFrame);
  Mummy* mummy = Mummy::instance.get();
  if (!mummy) throw std::runtime_error("no mummy after its creation wait");
  return *mummy;
}

Vec3 PositionOf(const Mummy& mummy) { return mummy.transform().position(); }

// --- MummyManager ----------------------------------------------------------------------------

TEST(WorldMummyManager, CreatesOneMummyATenthOfASecondAfterStartUp) {
  test::TestEngine t;
  ChaseLevel level = BuildLevel(t, MummyTemplate({}), Vec3(0.0f, 0.0f, 50.0f));
  for (int frame = 1; frame < kFramesToCreation; ++frame) {
    t.e.Frame(test::kFrame);
    EXPECT_FALSE(Mummy::instance) << "frame " << frame;
  }
  t.e.Frame(test::kFrame);
  ASSERT_TRUE(Mummy::instance);
  Mummy& mummy = *Mummy::instance;
  GameObject& body = mummy.gameObject();
  EXPECT_EQ(body.parent(), nullptr);
  EXPECT_EQ(PositionOf(mummy), kManagerAt);
  EXPECT_EQ(body.transform().rotation(), engine::Identity());
  // Wired on creation to its own parts and to the runner.
  EXPECT_EQ(mummy.characterController.get(), body.GetComponent<physics::CharacterBody>());
  EXPECT_EQ(mummy.anim.get(), body.GetComponent<engine::Animator>());
  EXPECT_EQ(mummy.players.get(), level.runner->GetComponent<Player>());

  t.e.RunFrames(120, test::kFrame);
  EXPECT_EQ(t.e.FindComponents<Mummy>().size(), 1u);
}

TEST(WorldMummyManager, WaitsInGameTime) {
  test::TestEngine t;
  BuildLevel(t, MummyTemplate({}), Vec3(0.0f, 0.0f, 50.0f));
  t.e.SetTimeScale(0.0f);
  t.e.RunFrames(120, test::kFrame);
  EXPECT_FALSE(Mummy::instance);

  t.e.SetTimeScale(1.0f);
  t.e.RunFrames(5, test::kFrame);
  EXPECT_FALSE(Mummy::instance);
  t.e.Frame(test::kFrame);  // the sixth frame of running time ends the 0.1 s wait
  EXPECT_TRUE(Mummy::instance);
}

TEST(WorldMummyManager, WithoutATemplateTheLevelRunsWithoutAMummy) {
  test::TestEngine t;
  BuildLevel(t, nullptr, Vec3(0.0f, 0.0f, 50.0f));
  t.e.RunFrames(60, test::kFrame);
  EXPECT_FALSE(Mummy::instance);
  EXPECT_TRUE(t.e.FindComponents<Mummy>().empty());
}

// --- Mummy -----------------------------------------------------------------------------------

// The speed after `frames` chasing frames, and the last frame's step straight ahead.
struct SpeedCase {
  const char* name;
  Tuning tuning;
  int frames;
  float speed;
  float tolerance;  // 0: exactly
};

std::ostream& operator<<(std::ostream& os, const SpeedCase& c) { return os << c.name; }

class WorldMummySpeed : public testing::TestWithParam<SpeedCase> {};

TEST_P(WorldMummySpeed, GrowsByAccelarationUpToMaxSpeed) {
  const SpeedCase& c = GetParam();
  test::TestEngine t;
  BuildLevel(t, MummyTemplate(c.tuning), Vec3(0.0f, 0.0f, 1000.0f));
  Mummy& mummy = RunUntilCreated(t);
  EXPECT_EQ(mummy.forwardSpeed, c.tuning.forwardSpeed);  // nothing moves before its first frame

  t.e.RunFrames(c.frames - 1, test::kFrame);
  const Vec3 before = PositionOf(mummy);
  t.e.Frame(test::kFrame);
  if (c.tolerance == 0.0f) {
    EXPECT_EQ(mummy.forwardSpeed, c.speed);
  } else {
    EXPECT_NEAR(mummy.forwardSpeed, c.speed, c.tolerance);
  }
  const Vec3 step = PositionOf(mummy) - before;
  EXPECT_NEAR(step.z, mummy.forwardSpeed * kDt, 1e-6f);
  EXPECT_EQ(step.x, 0.0f);
  EXPECT_EQ(step.y, 0.0f);
  if (c.speed == 0.0f) {
    EXPECT_EQ(PositionOf(mummy), kManagerAt);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, WorldMummySpeed,
                         testing::Values(SpeedCase{"TwoAfterOneSecond", {0.0f, 6.0f, 2.0f}, 60, 2.0f, 1e-4f},
                                         SpeedCase{"FiveAfterTwoAndAHalf", {0.0f, 6.0f, 2.0f}, 150, 5.0f, 1e-4f},
                                         SpeedCase{"SixFromTheThirdSecond", {0.0f, 6.0f, 2.0f}, 181, 6.0f, 0.0f},
                                         SpeedCase{"StillSixLater", {0.0f, 6.0f, 2.0f}, 400, 6.0f, 0.0f},
                                         SpeedCase{
                                             "TemplateSpeedCutOnTheFirstFrame", {10.0f, 6.0f, 2.0f}, 1, 6.0f, 0.0f},
                                         SpeedCase{"ZeroMaxSpeedKeepsItStill", {0.0f, 0.0f, 2.0f}, 90, 0.0f, 0.0f}),
                         CaseName<SpeedCase>);

TEST(WorldMummy, FollowsTheRunnerUpAndDownWithoutGravity) {
  test::TestEngine t;
  ChaseLevel level = BuildLevel(t, MummyTemplate({3.0f, 3.0f, 0.0f}), Vec3(0.0f, 0.0f, 40.0f));
  Mummy& mummy = RunUntilCreated(t);

  // Level with the runner, in the air with nothing below: it neither falls nor climbs.
  t.e.RunFrames(30, test::kFrame);
  EXPECT_EQ(PositionOf(mummy).y, kManagerAt.y);

  // The runner jumps: the mummy glides up at it, along the straight line between them.
  level.runner->transform().SetPosition(level.runnerAt() + Vec3(0.0f, 2.5f, 0.0f));
  const Vec3 from = PositionOf(mummy);
  t.e.Frame(test::kFrame);
  const Vec3 step = PositionOf(mummy) - from;
  const Vec3 towards = glm::normalize(level.runnerAt() - from);
  EXPECT_GT(step.y, 0.0f);
  EXPECT_NEAR(glm::length(step - towards * (3.0f * kDt)), 0.0f, 1e-6f);

  t.e.RunFrames(60, test::kFrame);
  EXPECT_GT(PositionOf(mummy).y, from.y + 0.1f);  // and keeps rising: nothing clamps it

  // Down again below it: the mummy heads down too.
  level.runner->transform().SetPosition(Vec3(0.0f, -5.0f, 40.0f));
  const float high = PositionOf(mummy).y;
  t.e.Frame(test::kFrame);
  EXPECT_LT(PositionOf(mummy).y, high);
}

// A runner this close gives no direction: the mummy stands, and never turns NaN.
struct CloseCase {
  const char* name;
  float gap;
  bool moves;
};

std::ostream& operator<<(std::ostream& os, const CloseCase& c) { return os << c.name; }

class WorldMummyClose : public testing::TestWithParam<CloseCase> {};

TEST_P(WorldMummyClose, StandsWithinTheShortestDirection) {
  const CloseCase& c = GetParam();
  test::TestEngine t;
  BuildLevel(t, MummyTemplate({6.0f, 6.0f, 0.0f}), kManagerAt + Vec3(c.gap, 0.0f, 0.0f));
  Mummy& mummy = RunUntilCreated(t);
  t.e.Frame(test::kFrame);
  const Vec3 p = PositionOf(mummy);
  ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
  if (c.moves) {
    EXPECT_NEAR(p.x - kManagerAt.x, 6.0f * kDt, 1e-6f);
  } else {
    EXPECT_EQ(p, kManagerAt);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, WorldMummyClose,
                         testing::Values(CloseCase{"OnTheRunner", 0.0f, false},
                                         CloseCase{"ExactlyTheCutOff", 1e-5f, false},
                                         CloseCase{"JustBeyondIt", 2e-5f, true}),
                         CaseName<CloseCase>);

TEST(WorldMummy, StopsForGoodAtTheFatalContact) {
  test::TestEngine t;
  ChaseLevel level = BuildLevel(t, MummyTemplate({}), Vec3(0.0f, 0.0f, 100.0f));
  Mummy& mummy = RunUntilCreated(t);
  const engine::Animator& anim = *mummy.anim;
  t.e.RunFrames(60, test::kFrame);
  ASSERT_GT(mummy.forwardSpeed, 1.0f);

  // What the runner's contact handler does on an obstacle.
  Mummy::instance->AfterDeathAnimation();
  Mummy::instance->isMoving = false;
  EXPECT_EQ(anim.TriggerCount("AfterDeath"), 1u);
  const Vec3 stopped = PositionOf(mummy);
  t.e.Frame(test::kFrame);
  EXPECT_EQ(mummy.forwardSpeed, 0.0f);
  EXPECT_EQ(PositionOf(mummy), stopped);

  // Game over, then a continue: paused, running again, the runner off ahead. The mummy stays.
  t.e.SetTimeScale(0.0f);
  t.e.RunFrames(30, test::kFrame);
  t.e.SetTimeScale(1.0f);
  for (int i = 0; i < 120; ++i) {
    level.runner->transform().TranslateWorld(Vec3(0.0f, 0.0f, 0.05f));
    t.e.Frame(test::kFrame);
    ASSERT_EQ(mummy.forwardSpeed, 0.0f) << "frame " << i;
  }
  EXPECT_EQ(PositionOf(mummy), stopped);

  // A second fatal contact fires the animation again.
  Mummy::instance->AfterDeathAnimation();
  EXPECT_EQ(anim.TriggerCount("AfterDeath"), 2u);
}

TEST(WorldMummy, WithoutARunnerAtCreationItStandsStill) {
  test::TestEngine t;
  BuildLevel(t, MummyTemplate({}), Vec3(0.0f), false);
  Mummy& mummy = RunUntilCreated(t);
  EXPECT_FALSE(mummy.players);
  t.e.RunFrames(30, test::kFrame);

  // A runner arriving later is not looked for again.
  GameObject& late = t.e.CreateObject("DEFAULT BOY");
  late.tag = "Player";
  late.transform().SetPosition(Vec3(0.0f, 0.0f, 20.0f));
  late.AddComponent<engine::Animator>();
  late.AddComponent<Player>();
  t.e.RunFrames(60, test::kFrame);
  EXPECT_FALSE(mummy.players);
  EXPECT_EQ(PositionOf(mummy), kManagerAt);
}

}  // namespace
}  // namespace game
