// Resumable routines: waits on scaled time, ownership, and ending with their object.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "probe.h"

namespace enginetest {
namespace {

using engine::Engine;
using engine::GameObject;

class Waiter : public engine::Component {
 public:
  std::vector<std::uint64_t> resumedAt;  // frame numbers
  std::vector<std::string> steps;
  GameObject* toHide = nullptr;

  // After each wait the body reads engine() and writes resumedAt through its own Waiter, so it
  // must not be resumed once that component is gone.
  engine::Routine WaitThenNote(float seconds) {
    co_await engine::WaitSeconds{seconds};
    resumedAt.push_back(engine().FrameCount());
    co_await engine::WaitSeconds{seconds};
    resumedAt.push_back(engine().FrameCount());
  }
  // Hides its own object in the middle of a step, like a gold group in its coin loop.
  engine::Routine HideSelfMidStep() {
    co_await engine::WaitSeconds{0.1f};
    steps.push_back("before hide");
    // Hiding ends the routine, but its body is still running here, so the ending has to wait until
    // the co_await below.
    gameObject().SetActive(false);
    steps.push_back("after hide");
    co_await engine::NextFrame{};
    steps.push_back("never");
  }
};

struct RoutineTest : testing::Test {
  Engine e{TestConfig()};
  Waiter* waiter = nullptr;
  void SetUp() override {
    e.RegisterLevel("L", [this](Engine& en) { waiter = &en.CreateObject("w").AddComponent<Waiter>(); });
    e.LoadLevelNow("L");
    e.Frame(kFrame);
  }
};

TEST_F(RoutineTest, WaitOfAFifthOfASecondEndsInTheTwelfthFrameAt60Fps) {
  const std::uint64_t startFrame = e.FrameCount();
  waiter->StartRoutine(waiter->WaitThenNote(0.2f));
  e.RunFrames(30, kFrame);
  ASSERT_EQ(waiter->resumedAt.size(), 2u);
  // At 60 frames per second 0.2 s is 12 frames. As a float 0.2f lies slightly above 0.2, yet
  // rounding must not push the wake-up to frame 13, nor may the second wait drift past 24.
  EXPECT_EQ(waiter->resumedAt[0], startFrame + 12);
  EXPECT_EQ(waiter->resumedAt[1], startFrame + 24);
}

TEST_F(RoutineTest, StandsStillWhileTheTimeScaleIsZero) {
  waiter->StartRoutine(waiter->WaitThenNote(0.2f));
  e.SetTimeScale(0.0f);
  // 120 frames are 2 s of real time, ten times the wait, and none of it counts. Twelve frames at
  // scale 1 then complete the first wait.
  e.RunFrames(120, kFrame);
  EXPECT_TRUE(waiter->resumedAt.empty());
  e.SetTimeScale(1.0f);
  e.RunFrames(12, kFrame);
  EXPECT_EQ(waiter->resumedAt.size(), 1u);
}

TEST_F(RoutineTest, EndsWhenItsObjectIsHiddenAndStaysEnded) {
  waiter->StartRoutine(waiter->WaitThenNote(0.2f));
  EXPECT_EQ(e.routines().RunningCount(), 1u);
  e.RunFrames(5, kFrame);
  waiter->gameObject().SetActive(false);
  // The count drops inside SetActive, without a frame. Showing the object again revives nothing,
  // though 60 frames would have covered both waits, which need 24.
  EXPECT_EQ(e.routines().RunningCount(), 0u);
  waiter->gameObject().SetActive(true);
  e.RunFrames(60, kFrame);
  EXPECT_TRUE(waiter->resumedAt.empty());
}

TEST_F(RoutineTest, HidingTheParentEndsTheRoutinesOfChildren) {
  GameObject& parent = e.CreateObject("parent");
  waiter->gameObject().SetParent(&parent);
  waiter->StartRoutine(waiter->WaitThenNote(0.2f));
  // No frame runs between hiding and showing, so hiding itself must end the routine; a check made
  // once a frame would miss it.
  parent.SetActive(false);
  parent.SetActive(true);
  e.RunFrames(30, kFrame);
  EXPECT_TRUE(waiter->resumedAt.empty());
}

TEST_F(RoutineTest, HidingItsOwnObjectFinishesTheStepAndEndsAtTheNextWait) {
  waiter->StartRoutine(waiter->HideSelfMidStep());
  e.RunFrames(20, kFrame);
  waiter->gameObject().SetActive(true);
  e.RunFrames(5, kFrame);
  EXPECT_EQ(waiter->steps, (std::vector<std::string>{"before hide", "after hide"}));
  EXPECT_EQ(e.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StopRoutineEndsOnlyThatOne) {
  const engine::RoutineId first = waiter->StartRoutine(waiter->WaitThenNote(0.2f));
  waiter->StartRoutine(waiter->WaitThenNote(0.5f));
  waiter->StopRoutine(first);
  e.RunFrames(40, kFrame);
  // The stopped routine would have added entries after 12 and 24 frames. The other waits 0.5 s, or
  // 30 frames, so it adds one within the 40 run here and its next would come at 60.
  EXPECT_EQ(waiter->resumedAt.size(), 1u);  // only the second routine's first wait
}

TEST_F(RoutineTest, RefusedOnAHiddenObject) {
  waiter->gameObject().SetActive(false);
  testing::internal::CaptureStderr();
  const engine::RoutineId id = waiter->StartRoutine(waiter->WaitThenNote(0.2f));
  testing::internal::GetCapturedStderr();
  EXPECT_FALSE(id);
  EXPECT_EQ(e.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, RoutineOfAnotherComponentEndsWhenThatComponentIsDestroyed) {
  // The checkpoint starts the scenery's routine on itself; if the scenery goes, the routine
  // must not resume into it.
  GameObject& scenery = e.CreateObject("scenery");
  Waiter& sceneryWaiter = scenery.AddComponent<Waiter>();
  e.Frame(kFrame);
  // The routine is started on waiter, which stays alive, but its body works on sceneryWaiter.
  // Following the starter's life alone would let it resume into a destroyed component.
  waiter->StartRoutine(sceneryWaiter.WaitThenNote(0.2f));
  scenery.Destroy();
  e.RunFrames(30, kFrame);
  EXPECT_EQ(e.routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, DestroyedOwnerEndsItsRoutines) {
  waiter->StartRoutine(waiter->WaitThenNote(0.2f));
  waiter->gameObject().Destroy();
  // The waiter pointer is stale once this has run, so the checks below ask the engine instead.
  e.RunFrames(30, kFrame);
  EXPECT_EQ(e.routines().RunningCount(), 0u);
  EXPECT_EQ(e.FindComponent<Waiter>(), nullptr);
}

}  // namespace
}  // namespace enginetest
