// move_hints.cpp: the first runs' hints and their switch (move_hints.h).
// Depends on: move_hints.h, engine, game (runner, swipe signals, click).
#include "content/move_hints.h"

#include "engine/engine.h"
#include "game/flow/run_handlers.h"
#include "game/input/swipes_controller.h"
#include "game/runner/swipes.h"

namespace content {
namespace {

bool Made(const engine::MovesMade& made, int move) {
  return move == static_cast<int>(Move::Sideways) ? made.sideways : move == static_cast<int>(Move::Up) ? made.up : made.down;
}

bool Says(const engine::GameObject& object, const char* word) {
  if (object.name.find(word) != std::string::npos) return true;
  for (const engine::GameObject* child : object.children())
    if (child->name.find(word) != std::string::npos) return true;
  return false;
}

}  // namespace

Move MoveFor(const engine::GameObject& obstacle) {
  if (Says(obstacle, "Barrier")) return Move::Up;
  if (Says(obstacle, "Beam") || Says(obstacle, "Arch")) return Move::Down;
  return Move::Sideways;
}

const engine::GameObject* MoveHints::Shown() const {
  return shown_ >= 0 ? hints[static_cast<std::size_t>(shown_)].get() : nullptr;
}

void MoveHints::Show(int move) {
  for (int i = 0; i < kMoveCount; ++i)
    if (engine::GameObject* hint = hints[static_cast<std::size_t>(i)].get(); hint && hint->activeSelf() != (i == move))
      hint->SetActive(i == move);
  if (move != shown_) shownFor_ = 0.0f;
  shown_ = move;
}

void MoveHints::OnFrame() {
  engine::MovesMade& made = engine().movesMade();
  const game::Swipes* runner = game::Swipes::instance.get();
  // Moves count while the run is on: a swipe at the game-over panel teaches nothing.
  const bool live = runner && !runner->isGameover && engine().TimeScale() > 0.0f;
  if (live) {
    using Signals = game::SwipesController;
    if (Signals::swipeLeft || Signals::swipeRight) made.sideways = true;
    if (Signals::swipeUp) made.up = true;
    if (Signals::swipeDown) made.down = true;
  }
  if (!live || made.all()) {
    Show(-1);
    return;
  }
  const float dt = engine().DeltaTime();
  running_ += dt;
  if (shown_ >= 0) {
    shownFor_ += dt;
    const bool learnt = Made(made, shown_);
    if (learnt || shownFor_ >= showSeconds) {
      // A move made is followed by the next hint soon; one not followed waits a while.
      restFor_ = learnt ? 1.0f : restSeconds;
      Show(-1);
    }
    return;
  }
  if (restFor_ > 0.0f) {
    restFor_ -= dt;
    return;
  }
  // What the obstacles in view ask for, a few times a second.
  scanIn_ -= dt;
  if (scanIn_ <= 0.0f) {
    scanIn_ = 0.1f;
    asked_ = {};
    const float z = runner->transform().position().z;
    for (const engine::GameObject* obstacle : engine().FindAllByTag("Obstacle")) {
      const float ahead = obstacle->transform().position().z - z;
      if (ahead > 0.0f && ahead <= lookAhead) asked_[static_cast<std::size_t>(MoveFor(*obstacle))] = true;
    }
  }
  for (int m = 0; m < kMoveCount; ++m)
    if (!Made(made, m) && asked_[static_cast<std::size_t>(m)]) return Show(m);
  for (int m = 0; m < kMoveCount; ++m)
    if (!Made(made, m) && running_ >= fallbackSeconds[static_cast<std::size_t>(m)]) return Show(m);
}

void HintsToggle::Toggle() {
  game::PlayClick();
  engine::MovesMade& made = engine().movesMade();
  // Off means every move counts as made; on again forgets them all.
  made = made.all() ? engine::MovesMade{} : engine::MovesMade{true, true, true};
  Refresh();
}

void HintsToggle::Refresh() {
  if (engine::Text* text = label.get()) text->text = engine().movesMade().all() ? "Hints: Off" : "Hints: On";
}

}  // namespace content
