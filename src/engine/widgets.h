// widgets.h: interface widgets as plain state: text labels, images and buttons.
//
// A widget sits on a scene object; hiding the object hides the widget, and hidden widgets get
// no pointer events. Layout is a rectangle in a reference canvas of 1080 x 1920 units (origin
// bottom left) anchored to a point of the screen; the front-end scales it to the window.
// Depends on: component.h, math.h.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine {

struct WidgetRect {
  Vec2 anchor{0.5f, 0.5f};  // point of the screen, 0..1 on each axis
  Vec2 offset{0.0f};        // centre relative to the anchor, canvas units
  Vec2 size{100.0f, 100.0f};
};

class Widget : public Component {
 public:
  WidgetRect rect;
  Vec4 color{1.0f};
};

class Text : public Widget {
 public:
  std::string text;
  float fontSize = 48.0f;
};

class Image : public Widget {
 public:
  std::string sprite;  // what the renderer draws; empty for a plain coloured panel
};

// Receives pointer down and up on its own object's widget area.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown() {}
  virtual void OnPointerUp() {}
};

// A button's click handlers: those the level configures, then those added at run time.
// Removing the run-time handlers keeps the configured ones.
class ClickEvent {
 public:
  // A configured handler: a component's operation. It is skipped once the component is gone.
  template <class T>
  void AddConfigured(T& target, void (T::*method)()) {
    configured_.push_back({Ref<Component>(target), [t = &target, method] { (t->*method)(); }});
  }
  void AddConfigured(std::function<void()> fn) { configured_.push_back({{}, std::move(fn), true}); }
  void AddListener(std::function<void()> fn) { runtime_.push_back(std::move(fn)); }
  void RemoveAllListeners() { runtime_.clear(); }
  std::size_t configuredCount() const { return configured_.size(); }
  std::size_t listenerCount() const { return runtime_.size(); }

  // Runs over a snapshot: a handler may hide the panel holding the button, or add and remove
  // handlers, without changing who runs in this click.
  void Invoke() const;

 private:
  struct Configured {
    Ref<Component> target;
    std::function<void()> fn;
    bool free = false;  // not bound to a component
  };
  std::vector<Configured> configured_;
  std::vector<std::function<void()>> runtime_;
};

// Marks a panel as modal: while it is shown, widgets outside it get no pointer events, so a
// confirmation cannot be left open while another is confirmed.
class ModalPanel : public Component {};

class Button : public Image, public PointerHandler {
 public:
  ClickEvent onClick;
  bool interactable = true;

  void OnPointerDown() override { pressed_ = interactable; }
  void OnPointerUp() override { pressed_ = false; }
  bool pressed() const { return pressed_; }
  void Click();

 private:
  bool pressed_ = false;
};

}  // namespace engine
