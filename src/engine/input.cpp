#include "engine/input.h"

#include "engine/game_object.h"

namespace engine {

void Input::MouseDown(Vec2 position) {
  pendingDown_ = true;
  pendingHeld_ = true;
  pendingPosition_ = position;
}

void Input::MouseUp(Vec2 position) {
  pendingUp_ = true;
  pendingHeld_ = false;
  pendingPosition_ = position;
}

void Input::MouseMove(Vec2 position) { pendingPosition_ = position; }

void Input::SetTouches(std::vector<Touch> touches) { pendingTouches_ = std::move(touches); }

void Input::KeyDown(Key key) {
  pendingKeysDown_.insert(key);
  pendingKeysHeld_.insert(key);
}

void Input::KeyUp(Key key) { pendingKeysHeld_.erase(key); }

void Input::QueuePointer(GameObject& widget, PointerEvent event) {
  pendingPointers_.push_back({Ref<GameObject>(widget), event});
}

float Input::GetAxis(std::string_view axis) const {
  if (axis != "Horizontal") return 0.0f;
  float value = 0.0f;
  if (GetKey(Key::A) || GetKey(Key::Left)) value -= 1.0f;
  if (GetKey(Key::D) || GetKey(Key::Right)) value += 1.0f;
  return value;
}

std::vector<Input::QueuedPointer> Input::Latch() {
  if (blocked_) {
    *this = Input{};  // nothing of what happened under the advert reaches the game
    blocked_ = true;
    return {};
  }
  mouseDown_ = pendingDown_;
  mouseUp_ = pendingUp_;
  // A press and release within one frame still counts as held for that frame.
  mouseHeld_ = pendingHeld_ || (pendingDown_ && pendingUp_);
  mousePosition_ = pendingPosition_;
  pendingDown_ = pendingUp_ = false;

  touches_ = pendingTouches_;
  std::erase_if(pendingTouches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : pendingTouches_) t.phase = TouchPhase::Stationary;

  keysDown_ = std::move(pendingKeysDown_);
  pendingKeysDown_.clear();
  keysHeld_ = pendingKeysHeld_;
  for (Key k : keysDown_) keysHeld_.insert(k);

  std::vector<QueuedPointer> pointers = std::move(pendingPointers_);
  pendingPointers_.clear();
  return pointers;
}

}  // namespace engine
