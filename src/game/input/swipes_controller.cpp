#include "game/input/swipes_controller.h"

#include <cmath>

#include "engine/engine.h"
#include "game/input/pointer.h"

namespace game {

void SwipesController::OnCreate() {
  instance = this;
  // The signals are class-wide: a new detector starts from a quiet hand, whatever an earlier
  // one (of an earlier engine, in tests) left up.
  tap = swipeLeft = swipeRight = swipeUp = swipeDown = false;
}

void SwipesController::Reset() {
  startTouch = engine::Vec2(0.0f);
  swipeDelta = engine::Vec2(0.0f);
  isDraging = false;
}

void SwipesController::OnFrame() {
  const engine::Input& input = engine().input();
  tap = swipeLeft = swipeRight = swipeUp = swipeDown = false;

  if (input.GetMouseButtonDown(0)) {
    tap = true;
    isDraging = true;
    startTouch = input.mousePosition();
  } else if (input.GetMouseButtonUp(0)) {
    Reset();
  }

  if (input.touchCount() > 0) {
    const engine::Touch& first = input.touches()[0];
    if (first.phase == engine::TouchPhase::Began) {
      tap = true;
      isDraging = true;
      startTouch = first.position;
    } else if (first.phase == engine::TouchPhase::Ended || first.phase == engine::TouchPhase::Canceled) {
      Reset();
    }
  }

  swipeDelta = engine::Vec2(0.0f);
  if (isDraging)
    if (const std::optional<engine::Vec2> at = CurrentPointer(input)) swipeDelta = *at - startTouch;

  const SwipeDirection swipe = ClassifySwipe(swipeDelta, kThreshold);
  if (swipe == SwipeDirection::None) return;
  swipeLeft = swipe == SwipeDirection::Left;
  swipeRight = swipe == SwipeDirection::Right;
  swipeUp = swipe == SwipeDirection::Up;
  swipeDown = swipe == SwipeDirection::Down;
  Reset();  // one swipe per press: the finger must be lifted for the next
}

}  // namespace game
