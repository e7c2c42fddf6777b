#include "game/runner/player.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/common/counters.h"
#include "game/data/data_management.h"
#include "game/flow/gameplay_controller.h"
#include "game/runner/swipes.h"
#include "game/world/mummy.h"

namespace game {

void Player::OnCreate() {
  instance = this;
  anim = gameObject().GetComponent<engine::Animator>();
}

void Player::Play(const engine::AudioClipPtr& clip) {
  if (!audioSource) return;
  audioSource->clip = clip;
  audioSource->Play();
}

void Player::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& touched = other.gameObject();
  // Hiding the piece inside this notification does not cut it short: the tag stays readable
  // and the remaining tests still run (a body carries one tag, so at most one applies).
  if (touched.tag == "Gold") {
    Play(playerTakeGold);
    if (DataManagement::instance) AddToCount(DataManagement::instance->coinScore, 1);
    touched.SetActive(false);
    if (takeGold_ps) takeGold_ps->Play();
  }
  if (touched.tag == "Obstacle") HitObstacle();
  if (touched.tag == "Ankh") {
    Play(playerAnkh);
    engine().haptics().Pulse(kKeyBuzzMs);
    if (DataManagement::instance) AddToCount(DataManagement::instance->ankhKey, 1);
    touched.SetActive(false);
  }
}

void Player::HitObstacle() {
  Play(playerDeath);
  engine().haptics().Pulse(kFatalBuzzMs);
  engine().viewCues().Crash(engine().UnscaledTime());
  if (anim) anim->SetTrigger("Idle");
  if (Swipes::instance) {
    Swipes::instance->maxSpeed = 0.0f;
    Swipes::instance->isRunAnim = false;
  }
  // In the first tenth of a second of a level there is no mummy yet: the run still ends.
  if (Mummy::instance) {
    Mummy::instance->AfterDeathAnimation();
    Mummy::instance->isMoving = false;
  }
  if (GameplayController::instance) GameplayController::instance->GameoverSystem();
}

}  // namespace game
