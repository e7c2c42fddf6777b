// mobile_input.cpp: the per-object swipe recogniser.
// Depends on: mobile_input.h, engine/engine.h.
#include "game/input/alternatives/mobile_input.h"

#include <cmath>

#include "engine/engine.h"
#include "game/input/pointer.h"

namespace game {

void MobileInput::OnCreate() { instance = this; }

void MobileInput::Reset() {
  startTouch = engine::Vec2(0.0f);
  swipeDelta = engine::Vec2(0.0f);
}

void MobileInput::OnFrame() { Swiping(); }

void MobileInput::Swiping() {
  const engine::Input& input = engine().input();
  tap = swipeLeft = swipeRight = swipeUp = swipeDown = false;

  if (input.GetMouseButtonDown(0)) {
    tap = true;
    startTouch = input.mousePosition();
  } else if (input.GetMouseButtonUp(0)) {
    Reset();
  }

  if (input.touchCount() > 0) {
    const engine::Touch& first = input.touches()[0];
    if (first.phase == engine::TouchPhase::Began) {
      tap = true;
      startTouch = first.position;
    } else if (first.phase == engine::TouchPhase::Ended || first.phase == engine::TouchPhase::Canceled) {
      Reset();
    }
  }

  // There is no "following" flag: a start at the screen origin means no press is followed, so
  // a press that really begins in the corner pixel is never tracked.
  swipeDelta = engine::Vec2(0.0f);
  if (glm::dot(startTouch, startTouch) >= 1e-10f)
    if (const std::optional<engine::Vec2> at = CurrentPointer(input)) swipeDelta = *at - startTouch;

  // The press is kept after a swipe on purpose: holding the drag out repeats the signal.
  const SwipeDirection swipe = ClassifySwipe(swipeDelta, kThreshold);
  swipeLeft = swipe == SwipeDirection::Left;
  swipeRight = swipe == SwipeDirection::Right;
  swipeUp = swipe == SwipeDirection::Up;
  swipeDown = swipe == SwipeDirection::Down;
}

}  // namespace game
