// player_motor.cpp: the physics-step lane motor.
// Depends on: player_motor.h, engine/engine.h, game/common/vector_math.h.
#include "game/runner/alternatives/player_motor.h"

#include <algorithm>
#include <cstdint>

#include "engine/engine.h"
#include "game/common/vector_math.h"

namespace game {
namespace {

// Widened first: a lane configured at the edge of int's range must not overflow on a step.
std::int32_t StepLane(std::int32_t lane, int step) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{lane} + step, 0, 2));
}

}  // namespace

void PlayerMotor::OnCreate() {
  anim = gameObject().GetComponent<engine::Animator>();
  rb = gameObject().GetComponent<physics::RigidBody>();
  controller = gameObject().GetComponent<physics::CharacterBody>();
  // By name first: at the creation of a level every object is in place, but the detector's own
  // creation (which sets `instance`) may not have run yet.
  if (engine::GameObject* holder = engine().FindByName("SwipeController"))
    swipesControllers = holder->GetComponent<SwipesController>();
  if (!swipesControllers) swipesControllers = SwipesController::instance;
}

void PlayerMotor::OnPhysicsStep() {
  // The signals are class-wide, but without a detector in the level nobody clears them: a
  // motor with no detector hears no swipes at all.
  const SwipesController* swipes = swipesControllers.get();
  const bool left = swipes && swipes->SwipeLeft();
  const bool right = swipes && swipes->SwipeRight();
  const bool up = swipes && swipes->SwipeUp();
  const bool down = swipes && swipes->SwipeDown();
  engine::Animator* animator = anim.get();

  if (animator) animator->SetTrigger("Run");
  if (left) {
    Log("MOVE LEFT");
    desiredLane = StepLane(desiredLane, -1);
  }
  if (right) {
    Log("MOVE RIGHT");
    desiredLane = StepLane(desiredLane, +1);
  }

  // The target's z comes from the body's x, not its z: this motor has always steered that
  // way. As the body runs on, the target falls behind it and the sideways pull fades.
  const engine::Vec3 position = transform().position();
  engine::Vec3 target = position.x * engine::kForward;
  if (desiredLane == 2) target += engine::Vec3(LANE_DISTANCE, 0.0f, 0.0f);
  else if (desiredLane == 0) target += engine::Vec3(-LANE_DISTANCE, 0.0f, 0.0f);
  // A body standing exactly on its target has no direction to go: no pull rather than NaN.
  const engine::Vec3 direction = Normalize(target - position);

  if (physics::CharacterBody* body = controller.get())
    body->Move(engine::Vec3(direction.x * speed, -0.1f, speed) * DeltaTime());

  if (up) {
    if (physics::RigidBody* body = rb.get()) body->velocity.y = 0.5f;
  }
  if (animator) {
    animator->SetBool("IsJumped", up);
    animator->SetBool("IsRolled", down);
  }
}

}  // namespace game
