// joy_button.cpp: the held-button state.
// Depends on: joy_button.h.
#include "game/input/alternatives/joy_button.h"

namespace game {

void JoyButton::OnPointerDown() { pressed = true; }

void JoyButton::OnPointerUp() { pressed = false; }

}  // namespace game
