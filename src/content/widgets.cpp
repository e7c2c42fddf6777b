// widgets.cpp: the interface helpers.
// Depends on: widgets.h.
#include "content/widgets.h"

namespace content {

namespace {

// A widget of kind W on a new child object, placed in the reference canvas.
template <class W>
W& Placed(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 offset,
          engine::Vec2 size) {
  auto& widget = parent.AddChild(name).AddComponent<W>();
  widget.rect.anchor = anchor;
  widget.rect.offset = offset;
  widget.rect.size = size;
  return widget;
}

}  // namespace

engine::Text& Label(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 offset,
                    const std::string& text) {
  // The box is 400 by 100 whatever the text, so a longer caption does not widen it; a caller that
  // needs more room changes rect.size on the returned label.
  auto& label = Placed<engine::Text>(parent, name, anchor, offset, engine::Vec2(400.0f, 100.0f));
  label.text = text;
  return label;
}

engine::Image& Picture(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor, engine::Vec2 offset,
                       engine::Vec2 size) {
  auto& image = Placed<engine::Image>(parent, name, anchor, offset, size);
  // The name serves twice, as the child object's name and as the sprite to draw, so renaming the
  // object here also changes which picture is asked for.
  image.sprite = name;
  return image;
}

engine::Button& MakeButton(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                           engine::Vec2 offset, engine::Vec2 size) {
  auto& button = Placed<engine::Button>(parent, name, anchor, offset, size);
  button.sprite = name;
  return button;
}

engine::GameObject& Panel(engine::GameObject& parent, const std::string& name) {
  engine::GameObject& panel = parent.AddChild(name);
  auto& backing = panel.AddComponent<engine::Image>();
  // Covers the whole reference canvas; anchor and offset keep their defaults.
  backing.rect.size = engine::Vec2(1080.0f, 1920.0f);
  backing.color = engine::Vec4(0.0f, 0.0f, 0.0f, 0.6f);
  // Hidden only once the backing is in place. Whatever the caller then adds to the returned panel
  // joins a hidden object, and nothing shows until SetActive(true).
  panel.SetActive(false);
  return panel;
}

}  // namespace content
