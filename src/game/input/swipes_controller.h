// swipes_controller.h: the swipe detector on the scene object "SwipeController".
//
// Turns the finger (or the left mouse button) into five one-frame signals: a tap and a swipe
// in each direction. A drag counts once it is more than 100 pixels long; then the press is
// forgotten, so the next swipe needs a new press. The signals are class-wide, so any reader
// reaches them without holding the detector, and they stay up until the detector's next frame
// step: a reader that runs once a frame sees each one in exactly one frame.
// Depends on: engine (component, input).
#pragma once

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace game {

class SwipesController : public engine::Component {
 public:
  static inline engine::Ref<SwipesController> instance;
  static inline bool tap = false;
  static inline bool swipeLeft = false;
  static inline bool swipeRight = false;
  static inline bool swipeUp = false;
  static inline bool swipeDown = false;

  bool isDraging = false;
  engine::Vec2 startTouch{0.0f};
  engine::Vec2 swipeDelta{0.0f};

  static constexpr float kThreshold = 100.0f;  // pixels, unscaled

  bool Tap() const { return tap; }
  bool SwipeLeft() const { return swipeLeft; }
  bool SwipeRight() const { return swipeRight; }
  bool SwipeUp() const { return swipeUp; }
  bool SwipeDown() const { return swipeDown; }

  void OnCreate() override;
  void OnFrame() override;
  void Reset();
};

}  // namespace game
