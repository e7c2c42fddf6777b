// move_hints_test.cpp: the first runs' hints: each move's hint comes up as the first obstacle
// that needs it comes into view (or, with no such obstacle, a while into the run), goes when the
// move is made, and never comes back once every move is made; none while the run is over or
// paused; what an obstacle needs is read from its name; the settings switch brings them back.
// Depends on: level_fixture.h (the real levels), content/move_hints.h, game (runner, flow).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/gameplay_level.h"
#include "content/move_hints.h"
#include "content/obstacle_course.h"
#include "engine/engine.h"
#include "game/flow/gameplay_controller.h"
#include "game/runner/swipes.h"
#include "level_fixture.h"

namespace contenttest {
namespace {

using engine::Vec2;

const char* const kHintNames[] = {"Sideways Hint", "Jump Hint", "Roll Hint"};

struct MoveHintsTest : LevelTest {
  // The hint on the screen ("" for none), checking that at most one is.
  std::string Shown() {
    std::string shown;
    for (const char* name : kHintNames)
      if (const engine::GameObject* hint = Named(name); hint && hint->activeInHierarchy()) {
        EXPECT_EQ(shown, "") << "two hints at once";
        shown = name;
      }
    return shown;
  }
  // The nearest obstacle ahead of the runner, how far ahead (a large number with none).
  float NearestObstacleAhead() {
    const float z = game::Swipes::instance->transform().position().z;
    float nearest = 1e9f;
    for (const engine::GameObject* o : e->FindAllByTag("Obstacle")) {
      const float ahead = o->transform().position().z - z;
      if (ahead > 0.0f) nearest = std::min(nearest, ahead);
    }
    return nearest;
  }
  // Steps until `name` is the hint shown, at most `seconds`; false if it never is.
  bool FramesUntil(const std::string& name, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * kFramesPerSecond); ++i) {
      if (Shown() == name) return true;
      Frames(1);
    }
    return Shown() == name;
  }
  content::MoveHints& Hints() { return *e->FindComponent<content::MoveHints>(); }
};

TEST_F(MoveHintsTest, TheLaneChangeHintComesUpAsTheFirstPillarComesIntoView) {
  Open(content::kGameplayLevel);
  ASSERT_NE(e->FindComponent<content::MoveHints>(), nullptr);
  const float lookAhead = Hints().lookAhead;
  int frame = 0, inView = -1;
  while (Shown().empty() && frame < 30 * kFramesPerSecond) {
    if (inView < 0 && NearestObstacleAhead() <= lookAhead) inView = frame;
    Frames(1);
    ++frame;
  }
  // Not before an obstacle came into view, and within a few frames of it.
  ASSERT_GE(inView, 0);
  EXPECT_LE(frame - inView, 8);
  EXPECT_EQ(Shown(), "Sideways Hint");
  EXPECT_LE(NearestObstacleAhead(), lookAhead);
  EXPECT_LT(e->Time(), Hints().fallbackSeconds[0]) << "came by its obstacle, not by the fallback";
  EXPECT_EQ(e->movesMade(), engine::MovesMade{});
}

// A first run reads the runner's own lane: an obstacle in another lane asks for nothing, and
// the one in the runner's way gets its hint while there is time to make the move.
TEST_F(MoveHintsTest, AHintNamesTheMoveForTheFirstObstacleInTheRunnersLane) {
  struct Case {
    const char* what;
    content::Cell elsewhere, inLane;
    const char* hint;
  };
  const Case cases[] = {
      {"a wall in the next lane, then a gate in the runner's", content::Cell::Barrier, content::Cell::Beam,
       "Roll Hint"},
      {"a gate in the next lane, then a wall in the runner's", content::Cell::Beam, content::Cell::Barrier,
       "Jump Hint"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    e->LoadLevelNow(content::kGameplayLevel);
    content::ObstacleCourse& course = *content::ObstacleCourse::instance;
    course.laysAhead = false;
    Frames(1);
    content::RowPlan first, second;
    first.z = 25.0f;
    first.lanes[0] = c.elsewhere;  // the runner keeps to the middle lane
    second.z = 45.0f;
    second.lanes[1] = c.inLane;
    course.Lay(first);
    course.Lay(second);
    std::set<std::string> shown;
    float shownAhead = -1.0f;
    // Unsteered, the runner ends its run there.
    while (!game::Swipes::instance->isGameover && game::Swipes::instance->transform().position().z < second.z) {
      Frames(1);
      shown.insert(Shown());
      if (shownAhead < 0.0f && Shown() == c.hint)
        shownAhead = second.z - game::Swipes::instance->transform().position().z;
    }
    EXPECT_EQ(shown, (std::set<std::string>{"", c.hint}));
    // Two seconds and more at the run's first speed, as the obstacle comes into view.
    EXPECT_GT(shownAhead, 2.0f * 3.5f);
  }
}

TEST_F(MoveHintsTest, EachHintGoesWhenItsMoveIsMadeAndNoneComesBackOnceAllAre) {
  Open(content::kGameplayLevel);
  // No obstacle of the level asks for a jump or a roll yet: those come by the fallback, set
  // short here so that the runner, unsteered, is still running when they do.
  Hints().fallbackSeconds = {10.0f, 0.5f, 0.5f};
  ASSERT_TRUE(FramesUntil("Sideways Hint", 20.0));
  Swipe(Vec2(1.0f, 0.0f));
  EXPECT_EQ(Shown(), "");
  EXPECT_TRUE(e->movesMade().sideways);

  ASSERT_TRUE(FramesUntil("Jump Hint", 3.0));
  Swipe(Vec2(0.0f, 1.0f));
  EXPECT_EQ(Shown(), "");
  EXPECT_TRUE(e->movesMade().up);

  ASSERT_TRUE(FramesUntil("Roll Hint", 3.0));
  Swipe(Vec2(0.0f, -1.0f));
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(e->movesMade(), (engine::MovesMade{true, true, true}));

  for (int i = 0; i < 10 * kFramesPerSecond; ++i) {
    Frames(1);
    ASSERT_EQ(Shown(), "") << "frame " << i;
  }
  // Nor in the next run: what is made is the engine's, which the host keeps.
  Open(content::kGameplayLevel);
  for (int i = 0; i < 20 * kFramesPerSecond; ++i) {
    Frames(1);
    ASSERT_EQ(Shown(), "") << "frame " << i;
  }
}

TEST_F(MoveHintsTest, AHintNotFollowedRestsThenComesBack) {
  Open(content::kGameplayLevel);
  Hints().fallbackSeconds = {0.1f, 1e9f, 1e9f};
  ASSERT_TRUE(FramesUntil("Sideways Hint", 2.0));
  int up = 0;
  while (Shown() == "Sideways Hint" && up < 20 * kFramesPerSecond) {
    Frames(1);
    ++up;
  }
  EXPECT_NEAR(up / static_cast<double>(kFramesPerSecond), Hints().showSeconds, 0.05);
  EXPECT_EQ(Shown(), "");
  ASSERT_TRUE(FramesUntil("Sideways Hint", Hints().restSeconds + 0.5));
  EXPECT_FALSE(e->movesMade().sideways);
}

TEST_F(MoveHintsTest, NoneWhileTheRunIsPausedOrOverAndSwipesThereTeachNothing) {
  Open(content::kGameplayLevel);
  Hints().fallbackSeconds = {0.1f, 0.1f, 0.1f};
  ASSERT_TRUE(FramesUntil("Sideways Hint", 2.0));

  Click(*Named("Pause Button"));
  Frames(1);
  EXPECT_EQ(Shown(), "");
  Swipe(Vec2(1.0f, 0.0f));
  EXPECT_FALSE(e->movesMade().sideways) << "a swipe at the pause panel";
  Click(*Named("Resume Button"));
  EXPECT_TRUE(FramesUntil("Sideways Hint", 1.0));

  game::GameplayController::instance->GameoverSystem();
  Frames(1);
  EXPECT_EQ(Shown(), "");
  Frames(kFramesPerSecond);
  Swipe(Vec2(1.0f, 0.0f));
  Swipe(Vec2(0.0f, 1.0f));
  EXPECT_EQ(e->movesMade(), engine::MovesMade{}) << "swipes at the game-over panel";
  EXPECT_EQ(Shown(), "");
}

TEST_F(MoveHintsTest, TheMenusOwnRunTeachesTooOnlyOnceItStarts) {
  Frames(5 * kFramesPerSecond);
  EXPECT_EQ(Shown(), "");
  Click(*Named("Play Button"));
  ASSERT_NE(e->FindComponent<content::MoveHints>(), nullptr);
  EXPECT_TRUE(FramesUntil("Sideways Hint", 20.0));
}

TEST(MoveFor, ReadsWhatAnObstacleNeedsFromItsNameOrItsModels) {
  engine::Engine e;
  engine::GameObject& pillar = e.CreateObject("Pillar West");
  pillar.AddChild("Sandstone Pillar");
  engine::GameObject& barrier = e.CreateObject("Low Barrier");
  engine::GameObject& beam = e.CreateObject("Obstacle Row 3");
  beam.AddChild("Overhead Beam");
  engine::GameObject& arch = e.CreateObject("Broken Arch");
  EXPECT_EQ(content::MoveFor(pillar), content::Move::Sideways);
  EXPECT_EQ(content::MoveFor(barrier), content::Move::Up);
  EXPECT_EQ(content::MoveFor(beam), content::Move::Down);
  EXPECT_EQ(content::MoveFor(arch), content::Move::Down);
  EXPECT_EQ(content::MoveFor(e.CreateObject("Anything Else")), content::Move::Sideways);
}

TEST_F(MoveHintsTest, TheSettingsSwitchShowsThemAgain) {
  e->movesMade() = {true, true, true};
  Frames(1);
  Click(*Named("Settings Button"));
  const auto label = [&] { return Named("Hints Button Label")->GetComponent<engine::Text>()->text; };
  EXPECT_EQ(label(), "Hints: Off");
  Click(*Named("Hints Button"));
  EXPECT_EQ(e->movesMade(), engine::MovesMade{});
  EXPECT_EQ(label(), "Hints: On");
  Click(*Named("Hints Button"));
  EXPECT_EQ(e->movesMade(), (engine::MovesMade{true, true, true}));
  EXPECT_EQ(label(), "Hints: Off");
  // Some made, some not: on, and switching off counts them all made.
  e->movesMade() = {true, false, false};
  Click(*Named("Close Settings Button"));
  Click(*Named("Settings Button"));
  EXPECT_EQ(label(), "Hints: On");
}

}  // namespace
}  // namespace contenttest
