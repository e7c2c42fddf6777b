// joy_button.h: an on-screen button that reports whether a pointer is holding it. It sits on an
// object with a widget; the engine hands it the pointer going down and coming up on that
// widget's area.
//
// No level builds one: the swipe detector (swipes_controller.h) is the game's input. It is kept,
// with its tests, as the on-screen control a level with buttons of its own would place.
// Depends on: engine (component, widgets).
#pragma once

#include "engine/component.h"
#include "engine/widgets.h"

namespace game {

class JoyButton : public engine::Component, public engine::PointerHandler {
 public:
  // Run-time state only; the level does not configure it.
  bool pressed = false;

  void OnPointerDown() override;
  void OnPointerUp() override;
};

}  // namespace game
