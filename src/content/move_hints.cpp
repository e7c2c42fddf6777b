// move_hints.cpp: the first runs' hints and their switch (move_hints.h).
// Depends on: move_hints.h, tuning.h, engine, physics (colliders), game (runner, swipe signals,
// pillars, click).
#include "content/move_hints.h"

#include <algorithm>

#include "content/tuning.h"
#include "engine/engine.h"
#include "game/flow/run_handlers.h"
#include "game/input/swipes_controller.h"
#include "game/runner/swipes.h"
#include "game/world/pillars.h"
#include "physics/colliders.h"

namespace content {
namespace {

bool Made(const engine::MovesMade& made, int move) {
  return move == static_cast<int>(Move::Sideways) ? made.sideways
         : move == static_cast<int>(Move::Up)     ? made.up
                                                  : made.down;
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

bool BlocksLane(const engine::GameObject& obstacle, float laneX) {
  namespace t = tuning;
  const auto* box = obstacle.GetComponent<physics::BoxCollider>();
  if (!box) return std::abs(obstacle.transform().position().x - laneX) < 0.5f * (t::kLaneX[1] - t::kLaneX[0]);
  const physics::Aabb b = box->WorldShape().Bounds();
  float left = b.min.x, right = b.max.x;
  if (const auto* pillar = obstacle.GetComponent<game::Pillars>(); pillar && pillar->pointA && pillar->pointB) {
    const float half = 0.5f * (b.max.x - b.min.x);
    const float ax = pillar->pointA->transform().position().x, bx = pillar->pointB->transform().position().x;
    left = std::min(ax, bx) - half;
    right = std::max(ax, bx) + half;
  }
  return left < laneX + t::kRunnerRadius && right > laneX - t::kRunnerRadius &&
         b.min.y < t::kRunnerFeet + t::kRunnerHeight;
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

int MoveHints::AskedInLane(const engine::GameObject& runner, int lane) const {
  const float z = runner.transform().position().z, laneX = tuning::kLaneX[std::clamp(lane, 0, 2)];
  const engine::GameObject* first = nullptr;
  float firstAhead = lookAhead;
  for (const engine::GameObject* obstacle : engine().FindAllByTag("Obstacle")) {
    const float ahead = obstacle->transform().position().z - z;
    if (ahead > 0.0f && ahead <= firstAhead && BlocksLane(*obstacle, laneX)) {
      first = obstacle;
      firstAhead = ahead;
    }
  }
  return first ? static_cast<int>(MoveFor(*first)) : -1;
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
  // What the first obstacle in view in the runner's lane asks for, a few times a second.
  scanIn_ -= dt;
  if (scanIn_ <= 0.0f) {
    scanIn_ = 0.1f;
    asked_ = AskedInLane(runner->gameObject(), runner->desiredLane);
  }
  const int asked = asked_ >= 0 && !Made(made, asked_) ? asked_ : -1;
  if (shown_ >= 0) {
    shownFor_ += dt;
    const bool learnt = Made(made, shown_);
    if (learnt || shownFor_ >= showSeconds) {
      // A move made is followed by the next hint soon; one not followed waits a while.
      restFor_ = learnt ? 1.0f : restSeconds;
      unheeded_ = learnt ? -1 : shown_;
      Show(-1);
    } else if (asked >= 0 && asked != shown_) {
      Show(asked);  // what stands in the runner's way comes first
    }
    return;
  }
  if (restFor_ > 0.0f) restFor_ -= dt;
  // Resting keeps back the hint left unheeded, not another the runner's lane asks for.
  if (asked >= 0 && (restFor_ <= 0.0f || (unheeded_ >= 0 && asked != unheeded_))) return Show(asked);
  if (restFor_ > 0.0f) return;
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
