// touch_list_test.cpp: the per-frame touch list: what the swipe detector is handed for the
// touch events a touch screen can send between two frames.
// Depends on: app/touch_list.h, GoogleTest.
#include "app/touch_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using engine::Vec2;

// A frame as text: "id:phase@x,y" for each finger, in list order.
std::string Show(const std::vector<engine::Touch>& touches) {
  // The phase's numeric value is the index, so these names must stay in the order of the
  // enumerators: a reordered enum would print wrong names, and an added one could read past the
  // end.
  static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
  std::ostringstream out;
  for (std::size_t i = 0; i < touches.size(); ++i) {
    const engine::Touch& t = touches[i];
    // The space goes before each finger but the first, so an empty list gives an empty string,
    // which is how the cases spell a frame with no fingers left.
    out << (i ? " " : "") << t.fingerId << ':' << names[static_cast<int>(t.phase)] << '@' << t.position.x << ','
        << t.position.y;
  }
  return out.str();
}

// The frames of a case build on each other: what one leaves down or held back shows in the next,
// so an empty lambda still tests something.
struct Case {
  const char* name;
  // Events before each frame, and the frame the list must then give.
  std::vector<std::pair<std::function<void(app::TouchList&)>, std::string>> frames;
};

TEST(TouchList, GivesEachFingerItsPhasesFrameByFrame) {
  const std::vector<Case> cases = {
      {"a drag: began, moved, stationary, ended, gone",
       {{[](app::TouchList& l) { l.Begin(1, Vec2(10, 20)); }, "1:Began@10,20"},
        {[](app::TouchList& l) {
           // Two moves before one frame give a single entry at the last point; the first, to where
           // the finger already is, leaves no trace.
           l.Move(1, Vec2(10, 20));
           l.Move(1, Vec2(60, 20));
         },
         "1:Moved@60,20"},
        {[](app::TouchList&) {}, "1:Stationary@60,20"},
        {[](app::TouchList& l) { l.Move(1, Vec2(60, 20)); }, "1:Stationary@60,20"},
        {[](app::TouchList& l) { l.End(1, Vec2(200, 20), false); }, "1:Moved@200,20"},
        {[](app::TouchList&) {}, "1:Ended@200,20"},
        {[](app::TouchList&) {}, ""}}},
      {"a tap between two frames still begins, then ends a frame later",
       {{[](app::TouchList& l) {
           // A finger shows one phase a frame, so the end waits for the next frame, which has no
           // events of its own.
           l.Begin(4, Vec2(5, 5));
           l.End(4, Vec2(5, 5), false);
         },
         "4:Began@5,5"},
        {[](app::TouchList&) {}, "4:Ended@5,5"},
        {[](app::TouchList&) {}, ""}}},
      {"a flick between two frames begins where it went down, moves to its end, then ends",
       {{[](app::TouchList& l) {
           // The point 90,5 is never reported: the held-back travel comes out as one step from 5,5
           // to 130,5, and the end takes a third frame.
           l.Begin(4, Vec2(5, 5));
           l.Move(4, Vec2(90, 5));
           l.End(4, Vec2(130, 5), false);
         },
         "4:Began@5,5"},
        {[](app::TouchList&) {}, "4:Moved@130,5"},
        {[](app::TouchList&) {}, "4:Ended@130,5"},
        {[](app::TouchList&) {}, ""}}},
      {"a press and a move before the first frame: the move comes a frame after the press",
       {{[](app::TouchList& l) {
           l.Begin(2, Vec2(0, 0));
           l.Move(2, Vec2(0, 110));
         },
         "2:Began@0,0"},
        {[](app::TouchList&) {}, "2:Moved@0,110"},
        {[](app::TouchList&) {}, "2:Stationary@0,110"}}},
      {"a cancel away from the last point is no drag",
       {{[](app::TouchList& l) { l.Begin(1, Vec2(0, 0)); }, "1:Began@0,0"},
        {[](app::TouchList& l) { l.End(1, Vec2(300, 0), true); }, "1:Canceled@300,0"},
        {[](app::TouchList&) {}, ""}}},
      {"fingers keep the order they went down in",
       {{[](app::TouchList& l) { l.Begin(7, Vec2(1, 1)); }, "7:Began@1,1"},
        {[](app::TouchList& l) { l.Begin(3, Vec2(2, 2)); }, "7:Stationary@1,1 3:Began@2,2"},
        {[](app::TouchList& l) { l.End(7, Vec2(1, 1), false); }, "7:Ended@1,1 3:Stationary@2,2"},
        {[](app::TouchList&) {}, "3:Stationary@2,2"}}},
      {"a cancel, and focus loss cancelling every finger",
       {{[](app::TouchList& l) {
           // Finger 2 is cancelled alone first and drops out, so the later CancelAll reports
           // finger 1 only.
           l.Begin(1, Vec2(0, 0));
           l.Begin(2, Vec2(9, 9));
         },
         "1:Began@0,0 2:Began@9,9"},
        {[](app::TouchList& l) { l.End(2, Vec2(9, 9), true); }, "1:Stationary@0,0 2:Canceled@9,9"},
        {[](app::TouchList& l) { l.CancelAll(); }, "1:Canceled@0,0"},
        {[](app::TouchList&) {}, ""}}},
      {"a finger that starts again without an end ends the old press",
       {{[](app::TouchList& l) { l.Begin(1, Vec2(0, 0)); }, "1:Began@0,0"},
        {[](app::TouchList& l) { l.Begin(1, Vec2(5, 5)); }, "1:Canceled@0,0 1:Began@5,5"},
        {[](app::TouchList& l) { l.Move(1, Vec2(6, 5)); }, "1:Moved@6,5"}}},
      {"events for unknown fingers are ignored",
       {{[](app::TouchList& l) {
           l.Move(9, Vec2(1, 1));
           l.End(9, Vec2(1, 1), false);
         },
         ""}}},
  };
  // A fresh list for each case, because cases reuse finger ids and some finish with a finger still
  // down.
  for (const Case& c : cases) {
    app::TouchList list;
    int frame = 0;
    for (const auto& [events, expected] : c.frames) {
      // Events go in before NextFrame, which is called exactly once a frame: it moves the phases
      // on, so a second call would skip one.
      events(list);
      EXPECT_EQ(Show(list.NextFrame()), expected) << c.name << ", frame " << frame;
      ++frame;
    }
  }
}

}  // namespace
