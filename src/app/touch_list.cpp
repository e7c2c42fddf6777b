// touch_list.cpp: the per-frame touch list of touch_list.h.
// Depends on: touch_list.h.
#include "app/touch_list.h"

namespace app {

TouchList::Finger* TouchList::Find(int id) {
  for (Finger& f : fingers_)
    if (f.id == id && !f.ended) return &f;
  return nullptr;
}

void TouchList::Begin(int id, engine::Vec2 position) {
  // A start for a finger still down means its end was lost: that one is over.
  if (Finger* old = Find(id)) old->ended = old->canceled = true;
  fingers_.push_back(Finger{id, position, position});
}

void TouchList::Move(int id, engine::Vec2 position) {
  if (Finger* f = Find(id)) {
    f->moved = f->moved || f->position != position;
    f->position = position;
  }
}

void TouchList::End(int id, engine::Vec2 position, bool canceled) {
  if (Finger* f = Find(id)) {
    f->moved = f->moved || f->position != position;
    f->position = position;
    f->ended = true;
    f->canceled = canceled;
  }
}

void TouchList::CancelAll() {
  for (Finger& f : fingers_)
    if (!f.ended) f.ended = f.canceled = true;
}

std::vector<engine::Touch> TouchList::NextFrame() {
  std::vector<engine::Touch> out;
  out.reserve(fingers_.size());
  std::vector<Finger> kept;
  kept.reserve(fingers_.size());
  for (Finger& f : fingers_) {
    engine::TouchPhase phase = engine::TouchPhase::Stationary;
    engine::Vec2 at = f.position;
    if (!f.reported) {
      phase = engine::TouchPhase::Began;
      at = f.start;
      f.reported = true;
      f.moved = f.position != f.start;
    } else if (f.ended && !(f.moved && !f.canceled)) {
      // A cancelled touch was taken by the system: its last movement is no gesture of the player's.
      phase = f.canceled ? engine::TouchPhase::Canceled : engine::TouchPhase::Ended;
    } else if (f.moved) {
      phase = engine::TouchPhase::Moved;
      f.moved = false;
    }
    out.push_back(engine::Touch{f.id, phase, at});
    if (phase != engine::TouchPhase::Ended && phase != engine::TouchPhase::Canceled) kept.push_back(f);
  }
  fingers_ = std::move(kept);
  return out;
}

}  // namespace app
