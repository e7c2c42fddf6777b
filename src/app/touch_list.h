// touch_list.h: the fingers on the screen as the engine wants them, one list per frame.
//
// A touch screen reports touches as events that can come several to a frame; the engine reads one
// list a frame with a phase for each finger. A finger that goes down is Began in the next list
// even when it has already come up again (a quick tap between two frames), and its end follows
// one frame later, so the swipe detector sees every press begin and end. Fingers keep the order
// they went down in: the first one is the one the swipe detector follows.
// Depends on: engine/input.h.
#pragma once

#include <vector>

#include "engine/input.h"
#include "engine/math.h"

namespace app {

class TouchList {
 public:
  void Begin(int id, engine::Vec2 position);
  void Move(int id, engine::Vec2 position);
  void End(int id, engine::Vec2 position, bool canceled);
  // Every finger still down ends as cancelled (the page lost focus; their ends will not come).
  void CancelAll();

  // Once before each engine frame: every finger with its phase since the last frame. Fingers
  // that ended leave the list after it reports them.
  std::vector<engine::Touch> NextFrame();

 private:
  struct Finger {
    int id = 0;
    engine::Vec2 position{0.0f};
    bool reported = false;  // Began has gone out
    bool moved = false;
    bool ended = false;
    bool canceled = false;
  };
  Finger* Find(int id);

  std::vector<Finger> fingers_;
};

}  // namespace app
