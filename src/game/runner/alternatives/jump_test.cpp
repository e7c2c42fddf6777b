// jump_test.cpp: the jumping lane runner with its own gravity.
// Depends on: jump_test.h, engine/engine.h, game/common/vector_math.h.
#include "game/runner/alternatives/jump_test.h"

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

void JumpTest::OnCreate() {
  controller = gameObject().GetComponent<physics::CharacterBody>();
  // By name first: at the creation of a level every object is in place, but the detector's own
  // creation (which sets `instance`) may not have run yet.
  if (engine::GameObject* holder = engine().FindByName("SwipeController"))
    swipesControllers = holder->GetComponent<SwipesController>();
  if (!swipesControllers) swipesControllers = SwipesController::instance;
}

void JumpTest::OnFrame() {
  // Without a detector in the level nobody clears the class-wide signals: hear none then.
  const SwipesController* swipes = swipesControllers.get();
  const bool up = swipes && swipes->SwipeUp();
  if (swipes && swipes->SwipeLeft()) desiredLane = StepLane(desiredLane, -1);
  if (swipes && swipes->SwipeRight()) desiredLane = StepLane(desiredLane, +1);

  // The outer lanes' targets lie laneDistance × speed out (17.5 with the defaults): the body
  // does not settle on a lane line, it is pulled on at nearly full speed towards that point.
  const engine::Vec3 position = transform().position();
  engine::Vec3 target = position.z * engine::kForward;
  if (desiredLane == 2) target += (laneDistance * speed) * engine::kRight;
  else if (desiredLane == 0) target += (laneDistance * speed) * -engine::kRight;
  // A body standing exactly on its target has no direction to go: no pull rather than NaN.
  const float sideways = Normalize(target - position).x * speed;

  const float dt = DeltaTime();
  physics::CharacterBody* body = controller.get();
  if (body && body->isGrounded()) {
    // On the ground the vertical speed is left as it was: it keeps pressing the body down.
    if (up) verticalVelocity = jumpForce;
  } else {
    verticalVelocity -= gravity * dt;
    if (up) verticalVelocity = -jumpForce;
  }
  if (body) body->Move(engine::Vec3(sideways, verticalVelocity, speed) * dt);
}

}  // namespace game
