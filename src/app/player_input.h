// player_input.h: what a player's pointer, fingers and keys do, for any host with a screen: a
// press on a button goes to that button (down, up, and a click when released on it), any other
// press starts a swipe through the engine's mouse input; a key's swipe is queued and played as
// the same gesture a finger makes (press, a move past the threshold a frame later, release),
// never while a real drag is followed. While a full-screen house advert is up, the pointer is
// its alone: a press and release on its close control closes it, and nothing else hears of
// either. A finger on a touch screen takes the same path as the pointer: the advert and the
// buttons hear it first, and only a finger that no control takes goes into the touch list that
// the swipe detector follows. Esc and focus loss work the pause control of a running run.
// Positions are framebuffer pixels with y up, as the engine counts them.
// Depends on: engine (input, widgets, screen layout, house adverts), touch_list.h, game flow
// controllers (pause).
#pragma once

#include <deque>

#include "app/touch_list.h"
#include "engine/engine.h"
#include "engine/handle.h"
#include "engine/local_ad_service.h"
#include "engine/math.h"

namespace app {

class PlayerInput {
 public:
  explicit PlayerInput(engine::Engine& engine) : engine_(engine) {}

  // The framebuffer's size in pixels, for placing the buttons and centring key swipes.
  void SetScreen(int width, int height);

  void PointerDown(engine::Vec2 position);
  void PointerMove(engine::Vec2 position);
  void PointerUp(engine::Vec2 position);

  // Fingers, by the screen's identifier for each. One finger at a time works the controls.
  void FingerDown(int id, engine::Vec2 position);
  void FingerMove(int id, engine::Vec2 position);
  void FingerUp(int id, engine::Vec2 position, bool canceled);
  // Every finger ends without a click or a close (focus lost: their ends will not come).
  void CancelFingers();

  // Queues a swipe in a unit direction (x right, y up).
  void QueueKeySwipe(engine::Vec2 direction);
  // Once before each engine frame: the next step of a key swipe, if one is going.
  void FeedKeySwipes();
  // Once before each engine frame on a touch screen: the touch list of the frame.
  void FeedTouches();
  bool dragging() const { return dragging_; }

  // The topmost shown button under `position`, in the order they are drawn
  // (engine::WidgetsInDrawOrder); none where a panel's backing lies over the point.
  engine::GameObject* ButtonAt(engine::Vec2 position) const;

 private:
  // The house advert covering the screen, if one is up.
  engine::LocalAdService* Advert() const;
  // What the controls make of a press and its release: false when no control takes it.
  bool ControlsDown(engine::Vec2 position);
  bool ControlsUp(engine::Vec2 position);

  engine::Engine& engine_;
  int width_ = 1, height_ = 1;
  engine::Ref<engine::GameObject> pressed_;
  bool dragging_ = false;
  bool advertPress_ = false;  // a press that went down on the advert's close control
  TouchList touches_;
  int controlFinger_ = -1;  // the finger working a control, if any
  std::deque<engine::Vec2> keySwipes_;
  int keySwipeStep_ = 0;
  engine::Vec2 keySwipeFrom_{0.0f}, keySwipeTo_{0.0f};
};

// Esc: pauses a running run, or resumes a paused one; does nothing on the menu view or the
// game-over panel.
void TogglePause(engine::Engine& engine);
// Whether the run under way (the run level's, or the menu's own) shows its game-over panel.
bool GameOverShown();
// Whether a run is under way and neither paused nor over: the screen should stay awake.
bool RunGoingOn();
// Focus loss: pauses a running run without asking for an advert; leaves everything else as it
// is. True when it paused.
bool PauseRunningRun(engine::Engine& engine);

}  // namespace app
