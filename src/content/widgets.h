// widgets.h: small helpers for the levels' interface: labels, images, buttons and panels,
// placed on the 1080 x 1920 reference canvas.
// Depends on: engine (widgets).
#pragma once

#include <string>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/widgets.h"

namespace content {

engine::Text& Label(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 offset,
                    const std::string& text = "");
engine::Image& Picture(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 offset,
                       engine::Vec2 size);
engine::Button& MakeButton(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                           engine::Vec2 offset, engine::Vec2 size = engine::Vec2(300.0f, 120.0f));
// The size of a corner control drawn as a round icon button (pause, settings, close, arrows):
// square, so that it is pressed where its circle is drawn.
inline const engine::Vec2 kRoundButtonSize{140.0f, 140.0f};
// A full-screen panel, built hidden.
engine::GameObject& Panel(engine::GameObject& parent, const std::string& name);

template <class T>
engine::Button& BoundButton(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                            engine::Vec2 offset, T& target, void (T::*operation)()) {
  engine::Button& button = MakeButton(parent, name, anchor, offset);
  button.onClick.AddConfigured(target, operation);
  return button;
}

}  // namespace content
