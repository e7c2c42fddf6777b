// Timed calls by name: one-shot, repeating, cancel, scaled time, hidden and destroyed owners.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "probe.h"

namespace enginetest {
namespace {

using engine::Engine;

// Checks timed calls by recording the engine's frame number whenever one fires. The fixture loads
// a level holding one Caller, runs a frame and keeps that frame's number as zero, so Relative
// gives 30 for a call due half a second later. The tests schedule Tick under a name, advance the
// engine and compare frames or counts. The rhythm test builds a fresh engine per case, so no case
// inherits another's clock or pending calls.
class Caller : public engine::Component {
 public:
  std::vector<std::uint64_t> frames;  // frame of each call
  void Tick() { frames.push_back(engine().FrameCount()); }
};

struct TimedCallTest : testing::Test {
  Engine e{TestConfig()};
  Caller* caller = nullptr;
  std::uint64_t start = 0;
  void SetUp() override {
    e.RegisterLevel("L", [this](Engine& en) { caller = &en.CreateObject("c").AddComponent<Caller>(); });
    e.LoadLevelNow("L");
    e.Frame(kFrame);
    start = e.FrameCount();
  }
  std::vector<std::uint64_t> Relative() const {
    std::vector<std::uint64_t> out;
    for (auto f : caller->frames) out.push_back(f - start);
    return out;
  }
};

TEST_F(TimedCallTest, RepeatingCallsKeepTheirRhythm) {
  struct Case {
    float first, interval;
    std::vector<std::uint64_t> frames;  // within the first 60 frames at 60 fps
  };
  const Case cases[] = {
      {0.5f, 0.25f, {30, 45, 60}},
      {0.0f, 0.5f, {30, 60}},  // a first delay of 0 fires in the next timed-call step
      {1.0f, 0.1f, {60}},
  };
  for (const Case& c : cases) {
    Engine fresh(TestConfig());
    Caller* k = nullptr;
    fresh.RegisterLevel("L", [&](Engine& en) { k = &en.CreateObject("c").AddComponent<Caller>(); });
    fresh.LoadLevelNow("L");
    fresh.Frame(kFrame);
    const std::uint64_t base = fresh.FrameCount();
    k->CallRepeating("Appear", c.first, c.interval, &Caller::Tick);
    fresh.RunFrames(60, kFrame);
    std::vector<std::uint64_t> got;
    for (auto f : k->frames) got.push_back(f - base);
    // The next call is timed from when the first was due, not from the frame that ran it: 0 + 0.5
    // s is frame 30.
    if (c.first == 0.0f) got.erase(got.begin());  // the immediate one
    EXPECT_EQ(got, c.frames) << "first " << c.first << " interval " << c.interval;
  }
}

TEST_F(TimedCallTest, SeveralPendingCallsOfOneNameCoexistAndCancelTogether) {
  caller->CallLater("StopCrouching", 0.5f, &Caller::Tick);
  e.RunFrames(12, kFrame);
  caller->CallLater("StopCrouching", 0.5f, &Caller::Tick);
  EXPECT_TRUE(caller->IsCalling("StopCrouching"));
  e.RunFrames(60, kFrame);
  // The second call was made 12 frames in, so it falls due at 12 + 30 = 42, while the first keeps
  // its own time.
  EXPECT_EQ(Relative(), (std::vector<std::uint64_t>{30, 42}));

  caller->frames.clear();
  caller->CallLater("StopCrouching", 0.5f, &Caller::Tick);
  caller->CallLater("StopCrouching", 0.7f, &Caller::Tick);
  caller->CancelCalls("StopCrouching");
  e.RunFrames(60, kFrame);
  EXPECT_TRUE(caller->frames.empty());
}

TEST_F(TimedCallTest, RepeatingCallWithoutAPositiveIntervalIsRefused) {
  testing::internal::CaptureStderr();
  caller->CallRepeating("SpawnGold", 0.0f, 0.0f, &Caller::Tick);
  caller->CallRepeating("SpawnGold", 0.0f, -1.0f, &Caller::Tick);
  testing::internal::GetCapturedStderr();
  e.RunFrames(10, kFrame);
  EXPECT_TRUE(caller->frames.empty());
  EXPECT_FALSE(caller->IsCalling("SpawnGold"));
}

TEST_F(TimedCallTest, StandsStillAtTimeScaleZeroAndKeepsFiringWhileHidden) {
  caller->CallRepeating("Appear", 0.5f, 0.5f, &Caller::Tick);
  e.SetTimeScale(0.0f);
  e.RunFrames(100, kFrame);
  EXPECT_TRUE(caller->frames.empty());
  e.SetTimeScale(1.0f);
  caller->gameObject().SetActive(false);
  e.RunFrames(60, kFrame);
  // The stopped frames used up none of the first delay, so the 60 frames after them hold the calls
  // due at 0.5 s and 1.0 s.
  EXPECT_EQ(caller->frames.size(), 2u);
}

TEST_F(TimedCallTest, DieWithTheirComponent) {
  caller->CallRepeating("Appear", 0.1f, 0.1f, &Caller::Tick);
  caller->gameObject().Destroy();
  e.RunFrames(30, kFrame);
  // An empty queue shows that the entry was removed with its owner, not merely skipped when due.
  EXPECT_EQ(e.timedCalls().PendingCount(), 0u);
}

TEST_F(TimedCallTest, StalledFrameIsClampedAndCatchesUpOneCallPerFrame) {
  caller->CallRepeating("Appear", 0.05f, 0.05f, &Caller::Tick);
  e.Frame(10.0);  // a stalled process counts as a quarter of a second
  EXPECT_NEAR(e.Time(), 1.0 / 60 + 0.25, 1e-9);
  EXPECT_EQ(caller->frames.size(), 1u);
  // The clamped 0.25 s makes five calls due, at 0.05 to 0.25 s. One ran in the stalled frame;
  // these four frames add no time and run the rest.
  e.RunFrames(4, 0.0);
  EXPECT_EQ(caller->frames.size(), 5u);  // the backlog, one per frame, not in one burst
}

}  // namespace
}  // namespace enginetest
