// widgets.cpp: the interface helpers.
// Depends on: widgets.h.
#include "content/widgets.h"

namespace content {

engine::Text& Label(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                    engine::Vec2 offset, const std::string& text) {
  auto& label = parent.AddChild(name).AddComponent<engine::Text>();
  label.rect.anchor = anchor;
  label.rect.offset = offset;
  label.rect.size = engine::Vec2(400.0f, 100.0f);
  label.text = text;
  return label;
}

engine::Image& Picture(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                       engine::Vec2 offset, engine::Vec2 size) {
  auto& image = parent.AddChild(name).AddComponent<engine::Image>();
  image.rect.anchor = anchor;
  image.rect.offset = offset;
  image.rect.size = size;
  image.sprite = name;
  return image;
}

engine::Button& MakeButton(engine::GameObject& parent, const std::string& name, engine::Vec2 anchor,
                           engine::Vec2 offset, engine::Vec2 size) {
  auto& button = parent.AddChild(name).AddComponent<engine::Button>();
  button.rect.anchor = anchor;
  button.rect.offset = offset;
  button.rect.size = size;
  button.sprite = name;
  return button;
}

engine::GameObject& Panel(engine::GameObject& parent, const std::string& name) {
  engine::GameObject& panel = parent.AddChild(name);
  auto& backing = panel.AddComponent<engine::Image>();
  backing.rect.size = engine::Vec2(1080.0f, 1920.0f);
  backing.color = engine::Vec4(0.0f, 0.0f, 0.0f, 0.6f);
  panel.SetActive(false);
  return panel;
}

}  // namespace content
