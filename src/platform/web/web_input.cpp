// web_input.cpp: the html5 event callbacks of web_input.h.
// Depends on: web_input.h, web_page.h, emscripten/html5.h.
#include "platform/web/web_input.h"

#include <emscripten/html5.h>

#include <cstring>

#include "platform/web/web_page.h"

namespace web {
namespace {

using engine::Vec2;

constexpr const char* kCanvas = "#canvas";

// Positions are relative to the canvas, in CSS pixels; OnTouch scales them.
EM_BOOL TouchCallback(int type, const EmscriptenTouchEvent* event, void* user) {
  auto* input = static_cast<WebInput*>(user);
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& t = event->touches[i];
    // The event also lists fingers that are merely resting on the screen. Without this test, a
    // second finger landing would report the first as down again.
    if (t.isChanged)
      input->OnTouch(type, static_cast<int>(t.identifier), static_cast<double>(t.targetX),
                     static_cast<double>(t.targetY));
  }
  if (type == EMSCRIPTEN_EVENT_TOUCHEND) ResumeAudio();
  return EM_TRUE;  // no scrolling, zooming or mouse events made up from the touch
}

EM_BOOL MouseCallback(int type, const EmscriptenMouseEvent* event, void* user) {
  static_cast<WebInput*>(user)->OnMouse(type, event->button, static_cast<double>(event->targetX),
                                        static_cast<double>(event->targetY));
  if (type == EMSCRIPTEN_EVENT_MOUSEUP) ResumeAudio();
  return EM_TRUE;
}

// The result tells the browser whether the key was used: true stops its own action, such as Space
// scrolling the page. Any key press resumes the sound, even one the game ignores.
EM_BOOL KeyCallback(int type, const EmscriptenKeyboardEvent* event, void* user) {
  const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
  if (down) ResumeAudio();
  return static_cast<WebInput*>(user)->OnKey(down, event->repeat, event->code) ? EM_TRUE : EM_FALSE;
}

EM_BOOL BlurCallback(int, const EmscriptenFocusEvent*, void* user) {
  static_cast<WebInput*>(user)->OnFocusLost();
  return EM_FALSE;
}

// Only hiding counts; becoming visible again does not resume anything here.
EM_BOOL VisibilityCallback(int, const EmscriptenVisibilityChangeEvent* event, void* user) {
  if (event->hidden) static_cast<WebInput*>(user)->OnFocusLost();
  return EM_FALSE;
}

// A null callback removes the listener, so the same list of calls serves both ways; an event added
// here is then also taken off. Keys are heard on the window, so they work without the canvas
// having focus.
void Listen(WebInput* input, bool on) {
  void* user = on ? input : nullptr;
  auto touch = on ? &TouchCallback : nullptr;
  auto mouse = on ? &MouseCallback : nullptr;
  auto key = on ? &KeyCallback : nullptr;
  emscripten_set_touchstart_callback(kCanvas, user, EM_FALSE, touch);
  emscripten_set_touchmove_callback(kCanvas, user, EM_FALSE, touch);
  emscripten_set_touchend_callback(kCanvas, user, EM_FALSE, touch);
  emscripten_set_touchcancel_callback(kCanvas, user, EM_FALSE, touch);
  emscripten_set_mousedown_callback(kCanvas, user, EM_FALSE, mouse);
  emscripten_set_mousemove_callback(kCanvas, user, EM_FALSE, mouse);
  emscripten_set_mouseup_callback(kCanvas, user, EM_FALSE, mouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, EM_FALSE, key);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, EM_FALSE, key);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, user, EM_FALSE, on ? &BlurCallback : nullptr);
  emscripten_set_visibilitychange_callback(user, EM_FALSE, on ? &VisibilityCallback : nullptr);
}

}  // namespace

// Listens last, once the members the callbacks use are built. The browser side holds this raw
// pointer, so the object must stay where it is.
WebInput::WebInput(engine::Engine& engine) : engine_(engine), player_(engine) { Listen(this, true); }

// Runs before the members are destroyed, so no callback can reach a dead player_.
WebInput::~WebInput() { Listen(this, false); }

// The size is kept for Drawn, which scales the events arriving until the next frame, and is at
// least 1 so that positions never collapse to zero scale. It is set before the swipes and touches
// are fed.
void WebInput::BeforeFrame(int width, int height) {
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
  player_.SetScreen(width_, height_);
  player_.FeedKeySwipes();
  player_.FeedTouches();
}

// Scales CSS pixels to drawn ones and flips y. On a canvas of 360 by 640 CSS pixels drawn at 1080
// by 1920, the point (100, 40) becomes (300, 1920 - 120) = (300, 1800). The fallbacks to 1 avoid
// dividing by zero when the canvas has no size.
Vec2 WebInput::Drawn(double cssX, double cssY) const {
  double cssWidth = 1.0, cssHeight = 1.0;
  emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
  const double sx = width_ / (cssWidth > 0.0 ? cssWidth : 1.0), sy = height_ / (cssHeight > 0.0 ? cssHeight : 1.0);
  return Vec2(static_cast<float>(cssX * sx), static_cast<float>(height_ - cssY * sy));
}

void WebInput::OnTouch(int type, int id, double cssX, double cssY) {
  const Vec2 at = Drawn(cssX, cssY);
  switch (type) {
    case EMSCRIPTEN_EVENT_TOUCHSTART: player_.FingerDown(id, at); break;
    case EMSCRIPTEN_EVENT_TOUCHMOVE: player_.FingerMove(id, at); break;
    // A cancelled touch also lifts the finger, but is flagged so that it can be told from a real
    // release.
    case EMSCRIPTEN_EVENT_TOUCHEND:
    case EMSCRIPTEN_EVENT_TOUCHCANCEL: player_.FingerUp(id, at, type == EMSCRIPTEN_EVENT_TOUCHCANCEL); break;
    default: break;
  }
}

void WebInput::OnMouse(int type, int button, double cssX, double cssY) {
  const Vec2 at = Drawn(cssX, cssY);
  // Moves are handled before the button test, because the button field means nothing for them;
  // presses and releases count for the main button only.
  if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) player_.PointerMove(at);
  else if (button != 0) return;
  else if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) player_.PointerDown(at);
  else if (type == EMSCRIPTEN_EVENT_MOUSEUP) player_.PointerUp(at);
}

// Codes name physical keys, so WASD keeps its place on any keyboard layout. A key the game uses
// returns true for repeats and releases too, keeping the browser out of the whole press.
bool WebInput::OnKey(bool down, bool repeat, const char* code) {
  auto is = [&](const char* name) { return std::strcmp(code, name) == 0; };
  engine::Input& in = engine_.input();
  if (is("Space") || is("Enter") || is("NumpadEnter")) {
    const engine::Key key = is("Space") ? engine::Key::Space : engine::Key::Enter;
    // A held key repeats its down event; only the first reaches the engine, while a release always
    // does.
    if (!down) in.KeyUp(key);
    else if (!repeat) in.KeyDown(key);
    return true;
  }
  Vec2 swipe(0.0f);
  if (is("ArrowLeft") || is("KeyA")) swipe = Vec2(-1.0f, 0.0f);
  else if (is("ArrowRight") || is("KeyD")) swipe = Vec2(1.0f, 0.0f);
  else if (is("ArrowUp") || is("KeyW")) swipe = Vec2(0.0f, 1.0f);
  else if (is("ArrowDown") || is("KeyS")) swipe = Vec2(0.0f, -1.0f);
  else if (is("Escape")) {
    // Without the repeat test, holding Escape would flip the pause on and off.
    if (down && !repeat) app::TogglePause(engine_);
    return true;
  } else {
    return false;  // the browser's own keys (reload, zoom, tabs) stay the browser's
  }
  // One swipe for each press, however long the key is held; BeforeFrame feeds it to the game.
  if (down && !repeat) player_.QueueKeySwipe(swipe);
  return true;
}

// Leaving the page can raise both blur and the visibility change, so this may run twice for one
// departure.
void WebInput::OnFocusLost() {
  app::PauseRunningRun(engine_);
  // A finger held when the page went away will not report its end.
  player_.CancelFingers();
}

}  // namespace web
