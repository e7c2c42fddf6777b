// mobile_input.h: a second swipe recogniser whose signals belong to the object, not the class,
// so two of them in one level never share a signal. It needs a drag of more than 125 pixels,
// and keeps raising the same signal every frame for as long as the drag stays that far out.
//
// No level builds one: the swipe detector (swipes_controller.h) is the game's input. It is kept,
// with its tests, as the recogniser for a level that wants signals of its own per object.
// Depends on: engine (component, handle, input, math).
#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace game {

class MobileInput : public engine::Component {
 public:
  static inline engine::Ref<MobileInput> instance;

  bool tap = false;
  bool swipeLeft = false;
  bool swipeRight = false;
  bool swipeUp = false;
  bool swipeDown = false;
  engine::Vec2 startTouch{0.0f};
  engine::Vec2 swipeDelta{0.0f};

  static constexpr float kThreshold = 125.0f;  // pixels, unscaled

  bool Tap() const { return tap; }
  bool SwipeLeft() const { return swipeLeft; }
  bool SwipeRight() const { return swipeRight; }
  bool SwipeUp() const { return swipeUp; }
  bool SwipeDown() const { return swipeDown; }
  engine::Vec2 SwipeDelta() const { return swipeDelta; }

  void OnCreate() override;
  void OnFrame() override;
  void Reset();
  void Swiping();
};

}  // namespace game
