// A flick as the hosts report it, at every timing against the frames: the mouse through the
// engine's input latch (the native window), the fingers through the touch list (touch screens),
// both read by the swipe detector.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "app/touch_list.h"
#include "engine/engine.h"
#include "game/common/test_engine.h"
#include "game/input/swipes_controller.h"

namespace apptest {
namespace {

using engine::Vec2;
using game::SwipesController;

// What a host reports between frames, as text: "d x,y" (press), "m x,y" (move), "u x,y"
// (release), and "|" for a frame.
struct Host {
  virtual ~Host() = default;
  virtual void Down(Vec2 at) = 0;
  virtual void Move(Vec2 at) = 0;
  virtual void Up(Vec2 at) = 0;
  virtual void BeforeFrame() {}
};

struct Mouse : Host {
  engine::Input& in;
  explicit Mouse(engine::Input& input) : in(input) {}
  void Down(Vec2 at) override { in.MouseDown(at); }
  void Move(Vec2 at) override { in.MouseMove(at); }
  void Up(Vec2 at) override { in.MouseUp(at); }
};

struct Finger : Host {
  engine::Input& in;
  app::TouchList list;
  explicit Finger(engine::Input& input) : in(input) {}
  void Down(Vec2 at) override { list.Begin(1, at); }
  void Move(Vec2 at) override { list.Move(1, at); }
  void Up(Vec2 at) override { list.End(1, at, false); }
  void BeforeFrame() override { in.SetTouches(list.NextFrame()); }
};

std::string Signals() {
  std::string s;
  if (SwipesController::tap) s += "tap";
  if (SwipesController::swipeLeft) s += "left";
  if (SwipesController::swipeRight) s += "right";
  if (SwipesController::swipeUp) s += "up";
  if (SwipesController::swipeDown) s += "down";
  return s;
}

// Plays `script` and gives the detector's signals frame by frame, "|" between frames.
std::string Play(const std::string& script, bool touch) {
  game::test::TestEngine t;
  engine::Engine& e = t.e;
  e.RegisterLevel("L", [](engine::Engine& en) { en.CreateObject("SwipeController").AddComponent<SwipesController>(); });
  e.LoadLevelNow("L");
  e.Frame(game::test::kFrame);
  Mouse mouse(e.input());
  Finger finger(e.input());
  Host& host = touch ? static_cast<Host&>(finger) : mouse;
  std::string seen;
  int frames = 0;
  std::istringstream words(script);
  for (std::string word; words >> word;) {
    if (word == "|") {
      host.BeforeFrame();
      e.Frame(game::test::kFrame);
      if (frames++ > 0) seen += '|';
      seen += Signals();
      continue;
    }
    std::string at;
    words >> at;
    Vec2 p(0.0f);
    std::sscanf(at.c_str(), "%f,%f", &p.x, &p.y);
    if (word == "d") host.Down(p);
    else if (word == "m") host.Move(p);
    else host.Up(p);
  }
  return seen;
}

TEST(SwipeTiming, AFlickCountsFromWhereThePressWentDown) {
  struct Case {
    const char* name;
    const char* script;
    const char* signals;
  };
  const Case cases[] = {
      {"press, 110 px and release before one frame", "d 0,0 m 0,110 u 0,110 | | |", "tap|up|"},
      {"press and 110 px before a frame, then 10 px a frame", "d 0,0 m 0,110 | m 0,120 | m 0,130 | u 0,130 |",
       "tap|up||"},
      {"press, then a flick and its release between two frames", "d 0,0 | m 0,60 u -150,60 | | |", "tap|left||"},
      {"a release past the threshold one frame after the last move", "d 0,0 | m 60,0 | u 150,0 | |", "tap||right|"},
      {"a slow drag, one step a frame", "d 0,0 | m 0,-60 | m 0,-101 | u 0,-101 |", "tap||down|"},
      {"a tap where it went down", "d 5,5 u 5,5 | | |", "tap||"},
      {"a short flick before one frame is only a tap", "d 0,0 m 90,0 u 90,0 | | |", "tap||"},
  };
  for (const Case& c : cases)
    for (bool touch : {false, true})
      EXPECT_EQ(Play(c.script, touch), c.signals) << c.name << (touch ? ", by touch" : ", by mouse");
}

}  // namespace
}  // namespace apptest
