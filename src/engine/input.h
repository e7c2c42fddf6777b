// input.h: the input state that game code reads, fed by the host between frames.
//
// The host (window front-end, replay, test) reports what happened since the last frame: mouse
// presses and moves, the touch list, key presses, pointer events on widgets. At the start of
// each frame the engine latches that into the state the frame reads, so "pressed this frame"
// is true for exactly one frame. Screen positions are pixels with x to the right and y up from
// the bottom-left corner.
//
// The mouse is latched in the order it happened, one press or release a frame: the frame of a
// press shows the pointer where it went down, even when it has moved on since, and what came
// after waits for the next frame; a release away from where the last frame showed the pointer
// is first shown held at the release point, and released a frame later. So a flick made
// between two frames, or faster than the frames come, reads as the drag it was.
// Depends on: math.h.
#pragma once

#include <cstdint>
#include <set>
#include <string_view>
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"

namespace engine {

class GameObject;

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position{0.0f};
};

enum class Key { A, D, W, S, Left, Right, Up, Down, Space, Escape, Enter, F11 };

enum class PointerEvent { Down, Up, Click };

class Input {
 public:
  // --- fed by the host --------------------------------------------------------------------
  void MouseDown(Vec2 position);  // button 0
  void MouseUp(Vec2 position);
  void MouseMove(Vec2 position);
  // Replaces the touch list. Phases the host does not renew age after one frame: Began and
  // Moved become Stationary, Ended and Canceled touches leave the list.
  void SetTouches(std::vector<Touch> touches);
  void KeyDown(Key key);
  void KeyUp(Key key);
  // A pointer went down on, came up on, or clicked a widget (the front-end hit-tests).
  void QueuePointer(GameObject& widget, PointerEvent event);
  // While blocked (a full-screen advert is up), the game reads no presses, touches or keys and
  // widgets get no pointer events; what the host reports meanwhile is dropped.
  void SetBlocked(bool blocked) { blocked_ = blocked; }
  bool blocked() const { return blocked_; }

  // --- read by game code ------------------------------------------------------------------
  bool GetMouseButtonDown(int button) const { return button == 0 && mouseDown_; }
  bool GetMouseButtonUp(int button) const { return button == 0 && mouseUp_; }
  bool GetMouseButton(int button) const { return button == 0 && mouseHeld_; }
  Vec2 mousePosition() const { return mousePosition_; }
  const std::vector<Touch>& touches() const { return touches_; }
  int touchCount() const { return static_cast<int>(touches_.size()); }
  bool GetKeyDown(Key key) const { return keysDown_.count(key) != 0; }
  bool GetKey(Key key) const { return keysHeld_.count(key) != 0; }
  // "Horizontal": -1 while A or Left is held, +1 while D or Right is held, 0 for both or none.
  float GetAxis(std::string_view axis) const;

  // --- engine side ------------------------------------------------------------------------
  struct QueuedPointer {
    Ref<GameObject> widget;
    PointerEvent event;
  };
  // Moves what the host reported into this frame's state; returns the widget events to deliver.
  std::vector<QueuedPointer> Latch();

 private:
  struct MouseEvent {
    enum class Kind { Down, Move, Up } kind;
    Vec2 position;
  };
  void LatchMouse();

  // Reported since the last latch, or still waiting for a frame of their own.
  std::vector<MouseEvent> pendingMouse_;
  std::vector<Touch> pendingTouches_;
  std::set<Key> pendingKeysDown_;
  std::set<Key> pendingKeysHeld_;
  std::vector<QueuedPointer> pendingPointers_;

  bool blocked_ = false;

  // This frame's state.
  bool mouseDown_ = false;
  bool mouseUp_ = false;
  bool mouseHeld_ = false;
  Vec2 mousePosition_{0.0f};
  std::vector<Touch> touches_;
  std::set<Key> keysDown_;
  std::set<Key> keysHeld_;
};

}  // namespace engine
