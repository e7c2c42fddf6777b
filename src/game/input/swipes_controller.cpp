#include "game/input/swipes_controller.h"

#include <cmath>

#include "engine/engine.h"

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
    } else if (first.phase == engine::TouchPhase::Ended ||
               first.phase == engine::TouchPhase::Canceled) {
      Reset();
    }
  }

  swipeDelta = engine::Vec2(0.0f);
  if (isDraging) {
    if (input.touchCount() > 0)
      swipeDelta = input.touches()[0].position - startTouch;
    else if (input.GetMouseButton(0))
      swipeDelta = input.mousePosition() - startTouch;
  }

  if (glm::length(swipeDelta) > kThreshold) {
    const float x = swipeDelta.x, y = swipeDelta.y;
    if (std::fabs(x) > std::fabs(y)) {
      if (x < 0.0f)
        swipeLeft = true;
      else
        swipeRight = true;
    } else {
      if (y < 0.0f)
        swipeDown = true;
      else
        swipeUp = true;
    }
    Reset();
  }
}

}  // namespace game
