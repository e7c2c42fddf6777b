// input.cpp: the host's reports and their latch into each frame's input state (input.h).
// Depends on: input.h, game_object.h.
#include "engine/input.h"

#include <cstddef>

#include "engine/game_object.h"

namespace engine {

void Input::MouseDown(Vec2 position) { pendingMouse_.push_back({MouseEvent::Kind::Down, position}); }

void Input::MouseUp(Vec2 position) { pendingMouse_.push_back({MouseEvent::Kind::Up, position}); }

void Input::MouseMove(Vec2 position) {
  // Only where a run of moves ended matters to a frame.
  if (!pendingMouse_.empty() && pendingMouse_.back().kind == MouseEvent::Kind::Move)
    pendingMouse_.back().position = position;
  else pendingMouse_.push_back({MouseEvent::Kind::Move, position});
}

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
  LatchMouse();

  touches_ = pendingTouches_;
  std::erase_if(pendingTouches_,
                [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (Touch& t : pendingTouches_) t.phase = TouchPhase::Stationary;

  keysDown_ = std::move(pendingKeysDown_);
  pendingKeysDown_.clear();
  keysHeld_ = pendingKeysHeld_;
  for (Key k : keysDown_) keysHeld_.insert(k);

  std::vector<QueuedPointer> pointers = std::move(pendingPointers_);
  pendingPointers_.clear();
  return pointers;
}

void Input::LatchMouse() {
  const bool wasHeld = mouseHeld_;
  const Vec2 shown = mousePosition_;
  mouseDown_ = mouseUp_ = false;
  std::size_t used = 0;
  for (; used < pendingMouse_.size(); ++used) {
    const MouseEvent& event = pendingMouse_[used];
    if (event.kind == MouseEvent::Kind::Move) {
      mousePosition_ = event.position;
      continue;
    }
    if (event.kind == MouseEvent::Kind::Down) {
      // The swipe detector takes the position of the press's frame as the start.
      mouseDown_ = mouseHeld_ = true;
      mousePosition_ = event.position;
      ++used;
      break;
    }
    if (wasHeld && event.position != shown) {
      // A release ends the drag before it is measured: the frame must see the finger there first.
      mousePosition_ = event.position;
      break;
    }
    mouseUp_ = true;
    mouseHeld_ = false;
    mousePosition_ = event.position;
    ++used;
    break;
  }
  pendingMouse_.erase(pendingMouse_.begin(), pendingMouse_.begin() + static_cast<std::ptrdiff_t>(used));
}

}  // namespace engine
