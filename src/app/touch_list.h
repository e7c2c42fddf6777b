// touch_list.h: the fingers on the screen as the engine wants them, one list per frame.
//
// A touch screen reports touches as events that can come several to a frame; the engine reads
// one list a frame with a phase for each finger. A finger that goes down is Began in the next
// list at the point where it went down, even when it has moved on or come up again since (a
// quick tap or flick between two frames); where it has moved to follows as Moved a frame later,
// and an end away from where the last list showed the finger is first reported as Moved there,
// so the swipe detector measures every drag to its end before it hears the finger is up.
// Fingers keep the order they went down in: the first one is the one the swipe detector
// follows.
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
    engine::Vec2 start{0.0f};     // where it went down
    engine::Vec2 position{0.0f};  // where it is now
    bool reported = false;        // Began has gone out
    bool moved = false;           // not yet reported where it is now
    bool ended = false;
    bool canceled = false;
  };
  Finger* Find(int id);

  std::vector<Finger> fingers_;
};

}  // namespace app
