// mobile_input_test.cpp: the per-object swipe recogniser: its 125-pixel threshold, signals
// that repeat while a drag is held out, the screen-origin blind spot, the first touch only,
// and signals that belong to each recogniser rather than to the class.
// Depends on: game/input/alternatives/mobile_input.h, engine/engine.h, test_engine.h, GoogleTest.
#include "game/input/alternatives/mobile_input.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <tuple>

#include "engine/engine.h"
#include "game/common/test_engine.h"

namespace game {
namespace {

using engine::Touch;
using engine::TouchPhase;
using engine::Vec2;

// What a recogniser raised in one frame, as one letter: T tap, L R U D a swipe, - nothing.
// More than one signal at once shows as '?', which no case expects.
char Signal(const MobileInput& m) {
  const int count = m.tap + m.swipeLeft + m.swipeRight + m.swipeUp + m.swipeDown;
  if (count == 0) return '-';
  if (count > 1) return '?';
  if (m.tap) return 'T';
  if (m.swipeLeft) return 'L';
  if (m.swipeRight) return 'R';
  return m.swipeUp ? 'U' : 'D';
}

MobileInput& BuildLevel(test::TestEngine& t) {
  t.e.RegisterLevel("Controls",
                    [](engine::Engine& e) { e.CreateObject("Touch Controls").AddComponent<MobileInput>(); });
  t.e.LoadLevelNow("Controls");
  return *MobileInput::instance;
}

enum class Pointer { Mouse, Touch };

void PrintTo(Pointer p, std::ostream* os) { *os << (p == Pointer::Mouse ? "mouse" : "touch"); }

// Feeds one press, drag, hold and release, either as the mouse or as the first touch.
struct Hand {
  engine::Engine& e;
  Pointer pointer;
  Vec2 at{0.0f};

  void Press(Vec2 p) {
    at = p;
    if (pointer == Pointer::Mouse) e.input().MouseDown(p);
    else e.input().SetTouches({Touch{0, TouchPhase::Began, p}});
  }
  void MoveTo(Vec2 p) {
    at = p;
    if (pointer == Pointer::Mouse) e.input().MouseMove(p);
    else e.input().SetTouches({Touch{0, TouchPhase::Moved, p}});
  }
  void Release() {
    if (pointer == Pointer::Mouse) e.input().MouseUp(at);
    else e.input().SetTouches({Touch{0, TouchPhase::Ended, at}});
  }
};

struct DragCase {
  const char* name;
  Vec2 start;
  Vec2 drag;
  char expected;  // raised while the drag is held out
};

void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

class InputMobileInputDrag : public ::testing::TestWithParam<std::tuple<DragCase, Pointer>> {
 protected:
  test::TestEngine t;
};

TEST_P(InputMobileInputDrag, RaisesWhileHeldOutAndStopsAtRelease) {
  const auto& [c, pointer] = GetParam();
  MobileInput& m = BuildLevel(t);
  Hand hand{t.e, pointer};

  hand.Press(c.start);
  t.e.Frame(test::kFrame);
  EXPECT_EQ(Signal(m), 'T') << "press";

  hand.MoveTo(c.start + c.drag);
  t.e.Frame(test::kFrame);
  EXPECT_EQ(Signal(m), c.expected) << "drag";
  // Held still out there (the touch ages to stationary): the press is not forgotten.
  for (int frame = 0; frame < 3; ++frame) {
    t.e.Frame(test::kFrame);
    EXPECT_EQ(Signal(m), c.expected) << "hold " << frame;
  }

  hand.Release();
  t.e.Frame(test::kFrame);
  EXPECT_EQ(Signal(m), '-') << "release";
  EXPECT_EQ(m.startTouch, Vec2(0.0f));
  EXPECT_EQ(m.SwipeDelta(), Vec2(0.0f));
  t.e.Frame(test::kFrame);
  EXPECT_EQ(Signal(m), '-') << "after release";
}

constexpr Vec2 kMiddle{540.0f, 960.0f};

INSTANTIATE_TEST_SUITE_P(
    Cases, InputMobileInputDrag,
    ::testing::Combine(::testing::Values(DragCase{"LeftHeldOut", kMiddle, {-130, 0}, 'L'},
                                         DragCase{"ExactlyThresholdAcross", kMiddle, {125, 0}, '-'},
                                         DragCase{"ExactlyThresholdDown", kMiddle, {0, -125}, '-'},
                                         DragCase{"JustOverRight", kMiddle, {125.5f, 0}, 'R'},
                                         DragCase{"DiagonalCountsAsVertical", kMiddle, {-150, 150}, 'U'},
                                         DragCase{"MostlyAcross", kMiddle, {150, -149}, 'R'},
                                         DragCase{"Down", kMiddle, {0, -126}, 'D'},
                                         DragCase{"PressAtScreenOriginIsNotFollowed", Vec2(0.0f), {300, 0}, '-'},
                                         // One pixel off the origin is an ordinary press.
                                         DragCase{"PressNextToOrigin", {0, 1}, {0, 300}, 'U'}),
                       ::testing::Values(Pointer::Mouse, Pointer::Touch)),
    [](const ::testing::TestParamInfo<std::tuple<DragCase, Pointer>>& info) {
      return std::string(std::get<0>(info.param).name) +
             (std::get<1>(info.param) == Pointer::Mouse ? "Mouse" : "Touch");
    });

TEST(InputMobileInput, OnlyTheFirstTouchCounts) {
  test::TestEngine t;
  MobileInput& m = BuildLevel(t);
  const Vec2 second{800, 400};
  t.e.input().SetTouches({Touch{0, TouchPhase::Began, kMiddle}, Touch{1, TouchPhase::Began, second}});
  t.e.Frame(test::kFrame);
  EXPECT_EQ(Signal(m), 'T');
  EXPECT_EQ(m.startTouch, kMiddle);

  // The second finger sweeps far across; the first stays put.
  t.e.input().SetTouches(
      {Touch{0, TouchPhase::Stationary, kMiddle}, Touch{1, TouchPhase::Moved, second + Vec2(-400, 0)}});
  t.e.Frame(test::kFrame);
  EXPECT_EQ(Signal(m), '-');

  t.e.input().SetTouches(
      {Touch{0, TouchPhase::Moved, kMiddle + Vec2(0, -200)}, Touch{1, TouchPhase::Stationary, second + Vec2(-400, 0)}});
  t.e.Frame(test::kFrame);
  EXPECT_EQ(Signal(m), 'D');
}

// Each recogniser follows its own press: one added while a press is under way has seen no
// press and raises nothing, while the first goes on raising its swipe.
TEST(InputMobileInput, RecognisersKeepSeparateSignals) {
  test::TestEngine t;
  MobileInput& first = BuildLevel(t);
  t.e.input().MouseDown(kMiddle);
  t.e.Frame(test::kFrame);

  MobileInput& second = t.e.CreateObject("More Controls").AddComponent<MobileInput>();
  EXPECT_EQ(MobileInput::instance.get(), &second);
  t.e.input().MouseMove(kMiddle + Vec2(-200, 0));
  t.e.Frame(test::kFrame);
  t.e.Frame(test::kFrame);
  EXPECT_EQ(Signal(first), 'L');
  EXPECT_EQ(Signal(second), '-');
  EXPECT_EQ(second.SwipeDelta(), Vec2(0.0f));

  // A new press reaches both alike.
  t.e.input().MouseUp(kMiddle + Vec2(-200, 0));
  t.e.Frame(test::kFrame);
  t.e.input().MouseDown(kMiddle);
  t.e.Frame(test::kFrame);
  t.e.input().MouseMove(kMiddle + Vec2(0, 200));
  t.e.Frame(test::kFrame);
  EXPECT_EQ(Signal(first), 'U');
  EXPECT_EQ(Signal(second), 'U');
}

}  // namespace
}  // namespace game
