#include "game/runner/swipes.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/flow/gameplay_controller.h"

namespace game {

void Swipes::OnCreate() {
  anim = gameObject().GetComponent<engine::Animator>();
  controller = gameObject().GetComponent<physics::CharacterBody>();
  if (engine::GameObject* detector = engine().FindByName("SwipeController"))
    swipesControllers = detector->GetComponent<SwipesController>();
  instance = this;
}

void Swipes::OnStart() { lastPos = transform().position(); }

void Swipes::OnFrame() {
  // Last frame's velocity first: a jump or a change of speed shows one frame after the swipe.
  controller->Move(move * DeltaTime());
  RunToObstacle();
  AnimController();
  PlayerSwiping();
  PlayerScore();
  engine().viewCues().runSpeed = isGameover ? 0.0f : forwardSpeed;
}

void Swipes::RunToObstacle() {
  if (isRunAnim) {
    anim->SetTrigger("Run");
    anim->SetBool("IsStumble", false);
  } else {
    anim->SetBool("IsStumble", true);
  }
}

void Swipes::PlayClip(const engine::AudioClipPtr& clip) {
  // A runner without a sound source still runs; it is just silent.
  if (!audioSource) return;
  audioSource->clip = clip;
  audioSource->Play();
}

void Swipes::AnimController() {
  // Runs whether or not the run is over: swipes on the game-over screen still sound.
  const SwipesController& swipes = *swipesControllers;
  if (swipes.SwipeUp()) {
    PlayClip(jumpClip);
    anim->SetBool("IsJumped", true);
  } else {
    anim->SetBool("IsJumped", false);
  }
  if (swipes.SwipeDown() && rollClip) PlayClip(rollClip);
  anim->SetBool("IsRolled", swipes.SwipeDown());
  if (swipes.SwipeLeft()) {
    PlayClip(turnClip);
    anim->SetBool("IsLeft", true);
  } else {
    anim->SetBool("IsLeft", false);
  }
  if (swipes.SwipeRight()) {
    PlayClip(turnClip);
    anim->SetBool("IsRight", true);
  } else {
    anim->SetBool("IsRight", false);
  }
}

void Swipes::PlayerSwiping() {
  if (isGameover) {
    move.y = 0.0f;
    move.z = 0.0f;
    return;
  }
  const SwipesController& swipes = *swipesControllers;
  const float dt = DeltaTime();
  if (swipes.SwipeRight()) {
    ++desiredLane;
    if (desiredLane == 3) desiredLane = 2;
  }
  if (swipes.SwipeLeft() && desiredLane != 0) --desiredLane;
  if (swipes.SwipeDown()) {
    Log("Crouching");
    Crouching();
    CallLater("StopCrouching", 0.5f, &Swipes::StopCrouching);
  }
  // Never reset on landing: on the ground the body's collision holds the runner up.
  move.y += gravity * dt;
  // The body moves by last frame's speed, which already holds that frame's gravity, so at a
  // frame time dt the feet follow (jumpForce - gravity dt / 2) t + gravity t^2 / 2: higher and
  // longer the longer the frame, 3.655 at the top at 60 frames a second and 1.7% lower at 240.
  // The start is moved by the difference, so a jump at any frame rate follows the arc it has at
  // 60, where it starts at jumpForce itself. A paused frame (dt 0) starts it as it always has.
  if (swipes.SwipeUp()) move.y = dt > 0.0f ? jumpForce + 0.5f * gravity * (dt - kJumpArcFrame) : jumpForce;

  const engine::Vec3 position = transform().position();
  engine::Vec3 target = position.z * transform().forward() + position.y * transform().up();
  if (desiredLane == 2) target += laneDistance * engine::kRight;
  if (desiredLane == 0) target += laneDistance * -engine::kRight;
  const engine::Vec3 gap = target - position;
  if (glm::dot(gap, gap) >= 1e-10f) {
    const engine::Vec3 step = gap * turnSpeed * dt;
    // The squared length of the step against the plain length of the gap, as the runner has
    // always steered: whole lane changes land in one frame at 60 frames per second.
    if (glm::dot(step, step) < glm::length(gap)) controller->Move(step);
    else controller->Move(gap);
  }

  for (int twice = 0; twice < 2; ++twice) {
    forwardSpeed += accelaration * dt;
    forwardSpeed = std::min(forwardSpeed, maxSpeed);
  }
  move.z = forwardSpeed;
}

void Swipes::PlayerScore() {
  if (transform().position().z > lastPos.z && GameplayController::instance) GameplayController::instance->ScorePlayer();
}

void Swipes::Crouching() {
  controller->height = controller->height * 0.5f;
  controller->center.y = controller->center.y * 0.5f;
}

void Swipes::StopCrouching() {
  controller->height = controller->height * 2.0f;
  controller->center.y = controller->center.y * 2.0f;
}

void Swipes::PlayerRunAnimation() { anim->SetBool("IsStumble", false); }

}  // namespace game
