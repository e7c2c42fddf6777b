// player_input.cpp: pointer and finger routing, key swipes and the pause control of
// player_input.h.
// Depends on: player_input.h, touch_list.h, engine/screen_layout.h, engine/widgets.h, game flow
// controllers.
#include "app/player_input.h"

#include "engine/screen_layout.h"
#include "engine/widgets.h"
#include "game/flow/gameplay_controller.h"
#include "game/flow/menu_scene.h"
#include "game/flow/run_handlers.h"

namespace app {
namespace {

// Far enough past the swipe detector's threshold on any screen the game runs on.
constexpr float kKeySwipePixels = 160.0f;

bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeInHierarchy(); }

// The run under way, as its pause and game-over panels: the run level's, or the menu's own run.
template <typename Act>
void WithRunningRun(Act act) {
  if (game::GameplayController* run = game::GameplayController::instance.get()) {
    act(*run);
    return;
  }
  if (game::MenuScene* menu = game::MenuScene::instance.get())
    if (Shown(menu->gameplayScene)) act(*menu);
}

}  // namespace

void PlayerInput::SetScreen(int width, int height) {
  width_ = width > 0 ? width : 1;
  height_ = height > 0 ? height : 1;
}

engine::LocalAdService* PlayerInput::Advert() const {
  auto* ads = dynamic_cast<engine::LocalAdService*>(&engine_.ads());
  return ads && ads->advert() ? ads : nullptr;
}

engine::GameObject* PlayerInput::ButtonAt(engine::Vec2 position) const {
  const engine::CanvasFit fit = engine::ScreenFit(engine_, width_, height_);
  const std::vector<engine::Widget*> widgets = engine::WidgetsInDrawOrder(engine_);
  for (auto it = widgets.rbegin(); it != widgets.rend(); ++it) {
    engine::Widget& widget = **it;
    if (!fit.Place(widget).Contains(position)) continue;
    if (dynamic_cast<engine::Button*>(&widget)) return &widget.gameObject();
    // A panel's backing covers what lies under it.
    if (engine::IsBacking(widget)) return nullptr;
  }
  return nullptr;
}

bool PlayerInput::ControlsDown(engine::Vec2 position) {
  if (Advert()) {
    advertPress_ = engine::AdvertCloseControl(engine::CanvasFit(width_, height_)).Contains(position);
    return true;
  }
  engine::GameObject* hit = ButtonAt(position);
  if (!hit) return false;
  // A press on a button is the button's, not the start of a swipe.
  engine_.input().QueuePointer(*hit, engine::PointerEvent::Down);
  pressed_ = engine::Ref<engine::GameObject>(*hit);
  return true;
}

bool PlayerInput::ControlsUp(engine::Vec2 position) {
  engine::Input& in = engine_.input();
  if (advertPress_) {
    advertPress_ = false;
    engine::LocalAdService* ads = Advert();
    if (ads && engine::AdvertCloseControl(engine::CanvasFit(width_, height_)).Contains(position)) ads->Close();
    return true;
  }
  engine::GameObject* down = pressed_.get();
  if (!down) return false;
  in.QueuePointer(*down, engine::PointerEvent::Up);
  if (ButtonAt(position) == down) in.QueuePointer(*down, engine::PointerEvent::Click);
  pressed_ = {};
  return true;
}

void PlayerInput::PointerDown(engine::Vec2 position) {
  if (ControlsDown(position) || keySwipeStep_ != 0) return;
  engine_.input().MouseDown(position);
  dragging_ = true;
}

void PlayerInput::PointerMove(engine::Vec2 position) {
  if (dragging_ && !Advert()) engine_.input().MouseMove(position);
}

void PlayerInput::PointerUp(engine::Vec2 position) {
  if (ControlsUp(position) || !dragging_) return;
  engine_.input().MouseUp(position);
  dragging_ = false;
}

void PlayerInput::FingerDown(int id, engine::Vec2 position) {
  if (controlFinger_ < 0 && ControlsDown(position)) {
    controlFinger_ = id;
    return;
  }
  // A full-screen advert is modal: a second finger on it is nobody's.
  if (!Advert()) touches_.Begin(id, position);
}

void PlayerInput::FingerMove(int id, engine::Vec2 position) {
  if (id != controlFinger_) touches_.Move(id, position);
}

void PlayerInput::FingerUp(int id, engine::Vec2 position, bool canceled) {
  if (id != controlFinger_) {
    touches_.End(id, position, canceled);
    return;
  }
  // A cancelled press (the system took the touch) works nothing: it comes up off-screen.
  ControlsUp(canceled ? engine::Vec2(-1.0f) : position);
  controlFinger_ = -1;
}

void PlayerInput::CancelFingers() {
  touches_.CancelAll();
  if (controlFinger_ >= 0) ControlsUp(engine::Vec2(-1.0f));
  controlFinger_ = -1;
}

void PlayerInput::FeedTouches() { engine_.input().SetTouches(touches_.NextFrame()); }

void PlayerInput::QueueKeySwipe(engine::Vec2 direction) { keySwipes_.push_back(direction); }

void PlayerInput::FeedKeySwipes() {
  engine::Input& in = engine_.input();
  if (keySwipeStep_ == 0) {
    if (dragging_ || keySwipes_.empty()) return;
    keySwipeFrom_ = engine::Vec2(static_cast<float>(width_), static_cast<float>(height_)) * 0.5f;
    keySwipeTo_ = keySwipeFrom_ + keySwipes_.front() * kKeySwipePixels;
    keySwipes_.pop_front();
    in.MouseDown(keySwipeFrom_);
    keySwipeStep_ = 1;
  } else if (keySwipeStep_ == 1) {
    in.MouseMove(keySwipeTo_);
    keySwipeStep_ = 2;
  } else {
    in.MouseUp(keySwipeTo_);
    keySwipeStep_ = 0;
  }
}

void TogglePause(engine::Engine& engine) {
  WithRunningRun([&](auto& run) {
    if (Shown(run.pausePanel)) engine.Guarded("resume", [&] { run.ResumeGame(); });
    else if (!Shown(run.gameOverPanel)) engine.Guarded("pause", [&] { run.OpenPausePanel(); });
  });
}

bool GameOverShown() {
  bool over = false;
  WithRunningRun([&](auto& run) { over = Shown(run.gameOverPanel); });
  return over;
}

bool RunGoingOn() {
  bool on = false;
  WithRunningRun([&](auto& run) { on = !Shown(run.pausePanel) && !Shown(run.gameOverPanel); });
  return on;
}

bool PauseRunningRun(engine::Engine& engine) {
  bool paused = false;
  WithRunningRun([&](auto& run) {
    if (Shown(run.pausePanel) || Shown(run.gameOverPanel)) return;
    // The pause control's own handler also asks for an interstitial advert; nobody is watching
    // when the window has lost focus, so this pause shows the panel and nothing else.
    engine.Guarded("pause", [&] { game::PauseRun(engine, run.pausePanel); });
    paused = true;
  });
  return paused;
}

}  // namespace app
