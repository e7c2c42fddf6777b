// The swipe detector: thresholds, directions, one swipe per press, one-frame signals.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/engine.h"
#include "game/input/swipes_controller.h"

namespace inputtest {
namespace {

using engine::Touch;
using engine::TouchPhase;
using engine::Vec2;
using game::SwipesController;

// Each test gets its own engine with one detector in a loaded level, and steps it by hand: queue
// input, run a frame, then read the signals that frame left.
struct DetectorTest : testing::Test {
  engine::Engine e{[] {
    engine::EngineConfig c;
    c.dataDirectory = testing::TempDir() + "ankh-input-tests";
    return c;
  }()};
  SwipesController* detector = nullptr;
  void SetUp() override {
    // The builder runs during the level load, so detector is set only once LoadLevelNow has
    // returned.
    e.RegisterLevel("L", [this](engine::Engine& en) {
      detector = &en.CreateObject("SwipeController").AddComponent<SwipesController>();
    });
    e.LoadLevelNow("L");
    e.Frame(1.0 / 60);
  }
  void Frame() { e.Frame(1.0 / 60); }
  // Joins every raised signal in a fixed order, so two raised at once give a longer string and
  // fail the comparison.
  static std::string Signals() {
    std::string s;
    if (SwipesController::tap) s += "tap ";
    if (SwipesController::swipeLeft) s += "left ";
    if (SwipesController::swipeRight) s += "right ";
    if (SwipesController::swipeUp) s += "up ";
    if (SwipesController::swipeDown) s += "down ";
    return s;
  }
};

TEST_F(DetectorTest, ThresholdAndDirectionOfADrag) {
  struct Case {
    Vec2 drag;
    const char* signals;
  };
  // Both axes are tried around the limit: at (150, -149) across wins by one pixel, while the tie
  // at (-150, 150) goes to up.
  const Case cases[] = {
      {{100, 0}, ""},            // exactly 100 pixels: not yet
      {{100.01f, 0}, "right "},  // just over
      {{-150, 150}, "up "},      // exactly diagonal counts as vertical
      {{150, -149}, "right "},  {{0, -120}, "down "}, {{-101, 0}, "left "},
  };
  const Vec2 start(400, 300);
  for (const Case& c : cases) {
    // All twelve drags share one detector, so each must end with its release and a frame before
    // the next press.
    for (bool touch : {false, true}) {
      if (touch) e.input().SetTouches({Touch{0, TouchPhase::Began, start}});
      else e.input().MouseDown(start);
      Frame();
      EXPECT_EQ(Signals(), "tap ");
      if (touch) e.input().SetTouches({Touch{0, TouchPhase::Moved, start + c.drag}});
      else e.input().MouseMove(start + c.drag);
      Frame();
      EXPECT_EQ(Signals(), c.signals) << c.drag.x << "," << c.drag.y << (touch ? " touch" : " mouse");
      if (touch) e.input().SetTouches({Touch{0, TouchPhase::Ended, start + c.drag}});
      else e.input().MouseUp(start + c.drag);
      Frame();
      EXPECT_EQ(Signals(), "");  // signals live one frame
    }
  }
}

TEST_F(DetectorTest, OneSwipePerPress) {
  e.input().MouseDown(Vec2(100, 100));
  Frame();
  e.input().MouseMove(Vec2(250, 100));
  Frame();
  EXPECT_EQ(Signals(), "right ");
  // These points lie 300 to 800 pixels from the press, so a detector still measuring from it would
  // signal again.
  for (float x : {400.0f, 600.0f, 900.0f}) {  // the same finger goes on moving
    e.input().MouseMove(Vec2(x, 100));
    Frame();
    EXPECT_EQ(Signals(), "");
  }
  EXPECT_FALSE(detector->isDraging);
  e.input().MouseUp(Vec2(900, 100));
  Frame();
  e.input().MouseDown(Vec2(900, 100));  // lifted and pressed again: the next swipe counts
  Frame();
  // Measured from the new press this is 150 pixels up; from the first press at (100, 100) it would
  // be 800 across and read as right.
  e.input().MouseMove(Vec2(900, 250));
  Frame();
  EXPECT_EQ(Signals(), "up ");
}

TEST_F(DetectorTest, OnlyTheFirstTouchCounts) {
  e.input().SetTouches({Touch{0, TouchPhase::Began, Vec2(100, 100)}, Touch{1, TouchPhase::Began, Vec2(500, 500)}});
  Frame();
  // The second finger travels 400 pixels, well past the threshold, while the first stays still.
  e.input().SetTouches({Touch{0, TouchPhase::Stationary, Vec2(100, 100)}, Touch{1, TouchPhase::Moved, Vec2(900, 500)}});
  Frame();
  EXPECT_EQ(Signals(), "");
}

TEST_F(DetectorTest, AFastClickIsATapAndItsReleaseComesAFrameLater) {
  // Press and release in one frame: the input shows the press, then the release.
  e.input().MouseDown(Vec2(10, 10));
  e.input().MouseUp(Vec2(10, 10));
  Frame();
  EXPECT_EQ(Signals(), "tap ");
  EXPECT_TRUE(detector->isDraging);
  // Nothing new is queued here: this frame delivers the release held over from the last one.
  Frame();
  EXPECT_EQ(Signals(), "");
  EXPECT_FALSE(detector->isDraging);
}

}  // namespace
}  // namespace inputtest
