// character_movement.cpp: the three-position dodge.
// Depends on: character_movement.h, engine/engine.h, game/common/vector_math.h.
#include "game/runner/alternatives/character_movement.h"

#include "engine/engine.h"
#include "game/common/vector_math.h"

namespace game {

void CharacterMovement::OnCreate() {
  instance = this;
  controller = gameObject().GetComponent<physics::CharacterBody>();
  // By name first: at the creation of a level every object is in place, but the detector's own
  // creation (which sets `instance`) may not have run yet.
  if (engine::GameObject* holder = engine().FindByName("SwipeController"))
    swipesControllers = holder->GetComponent<SwipesController>();
  if (!swipesControllers) swipesControllers = SwipesController::instance;
}

void CharacterMovement::OnFrame() {
  const engine::Input& input = engine().input();
  // Without a detector in the level nobody clears the class-wide signals: only keys count then.
  const SwipesController* swipes = swipesControllers.get();
  swipeLeft =
      (swipes && swipes->SwipeLeft()) || input.GetKeyDown(engine::Key::A) || input.GetKeyDown(engine::Key::Left);
  swipeRight =
      (swipes && swipes->SwipeRight()) || input.GetKeyDown(engine::Key::D) || input.GetKeyDown(engine::Key::Right);

  // Right wins over left when both come in one frame.
  if (swipeRight) {
    if (m_Side == SIDE::Left) {
      m_Side = SIDE::Mid;
      newXPos = 0.0f;
    } else if (m_Side == SIDE::Mid) {
      m_Side = SIDE::Right;
      newXPos = xValue;
    }
  } else if (swipeLeft) {
    if (m_Side == SIDE::Right) {
      m_Side = SIDE::Mid;
      newXPos = 0.0f;
    } else if (m_Side == SIDE::Mid) {
      m_Side = SIDE::Left;
      newXPos = -xValue;
    }
  }

  // Weighted form rather than x + (newXPos - x) * t: it lands on newXPos exactly at t = 1.
  const float t = Clamp01(speedDodge * DeltaTime());
  x = x * (1.0f - t) + newXPos * t;

  if (physics::CharacterBody* body = controller.get()) body->Move((x - transform().position().x) * engine::kRight);
}

}  // namespace game
