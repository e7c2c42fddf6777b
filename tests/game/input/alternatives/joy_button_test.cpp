// joy_button_test.cpp: the held-button state follows the pointer going down and coming up on
// the button's own widget, and on no other.
// Depends on: game/input/alternatives/joy_button.h, engine/engine.h, engine/widgets.h, test_engine.h,
// GoogleTest.
#include "game/input/alternatives/joy_button.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/widgets.h"
#include "game/common/test_engine.h"

namespace game {
namespace {

using engine::PointerEvent;

TEST(InputJoyButton, HeldFromPointerDownToPointerUpOnItsOwnWidget) {
  test::TestEngine t;
  engine::Engine& e = t.e;
  e.RegisterLevel("Controls", [](engine::Engine& en) {
    for (const char* name : {"Jump Button", "Slide Button"}) {
      engine::GameObject& o = en.CreateObject(name);
      o.AddComponent<engine::Image>();
      o.AddComponent<JoyButton>();
    }
  });
  e.LoadLevelNow("Controls");
  engine::GameObject& jumpObject = *e.FindByName("Jump Button");
  JoyButton& jump = *jumpObject.GetComponent<JoyButton>();
  JoyButton& slide = *e.FindByName("Slide Button")->GetComponent<JoyButton>();
  e.Frame(test::kFrame);
  EXPECT_FALSE(jump.pressed);

  e.input().QueuePointer(jumpObject, PointerEvent::Down);
  e.Frame(test::kFrame);
  EXPECT_TRUE(jump.pressed);
  EXPECT_FALSE(slide.pressed);

  // Held across frames with nothing new from the pointer; a click is not a press.
  e.input().QueuePointer(jumpObject, PointerEvent::Click);
  e.RunFrames(3, test::kFrame);
  EXPECT_TRUE(jump.pressed);

  e.input().QueuePointer(jumpObject, PointerEvent::Up);
  e.Frame(test::kFrame);
  EXPECT_FALSE(jump.pressed);

  e.input().QueuePointer(jumpObject, PointerEvent::Click);
  e.Frame(test::kFrame);
  EXPECT_FALSE(jump.pressed);
}

}  // namespace
}  // namespace game
