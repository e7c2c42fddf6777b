// web_input.h: the browser's touches, mouse and keys turned into the engine's input.
//
// Fingers, the mouse and the keys all go through the player input of the native window
// (player_input.h): a finger on the house advert or a shown button works that control, as a
// mouse press does; every other finger goes into the engine's touch list, where the swipe
// detector follows the first one. Positions are drawn pixels with y up: the page's CSS pixels times
// the device's pixel ratio, so the swipe detector's 100-pixel threshold counts the pixels the
// game draws, on a phone as natively. Touch ends, clicks and keys also unlock the sound, the
// only gestures a phone's browser accepts for that. Focus loss and a hidden page pause a run.
// Depends on: app/player_input.h, web_page.h, emscripten's html5 events.
#pragma once

#include "app/player_input.h"
#include "engine/engine.h"

namespace web {

class WebInput {
 public:
  explicit WebInput(engine::Engine& engine);
  ~WebInput();
  WebInput(const WebInput&) = delete;
  WebInput& operator=(const WebInput&) = delete;

  // Once before each engine frame, with the canvas's drawn size: the touch list, the next step
  // of a key swipe.
  void BeforeFrame(int width, int height);

  // For the browser's callbacks (web_input.cpp).
  void OnTouch(int type, int id, double cssX, double cssY);
  void OnMouse(int type, int button, double cssX, double cssY);
  bool OnKey(bool down, bool repeat, const char* code);
  void OnFocusLost();

 private:
  engine::Vec2 Drawn(double cssX, double cssY) const;

  engine::Engine& engine_;
  app::PlayerInput player_;
  int width_ = 1, height_ = 1;
};

}  // namespace web
