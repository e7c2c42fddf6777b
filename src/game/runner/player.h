// player.h: the runner's contact handler: picks up gold and ankh keys, and ends the run on an
// obstacle. A fatal contact and an ankh key each ask the device for a short buzz.
//
// Sits on the runner object (tagged "Player") and hears every trigger its body enters. The
// three tests (gold, obstacle, ankh) are independent and made in that order; a pickup counts
// whether or not the run is over. Missing parts of a level (no store, no runner controller, no
// mummy, no run controller) skip their step; the others still run.
// Depends on: engine (component, animator, audio), data store, runner controller, mummy, run
// controller.
#pragma once

#include "engine/animator.h"
#include "engine/audio.h"
#include "engine/component.h"
#include "engine/handle.h"

namespace game {

class Player : public engine::Component {
 public:
  static constexpr int kKeyBuzzMs = 30;
  static constexpr int kFatalBuzzMs = 120;
  static inline engine::Ref<Player> instance;

  engine::Ref<engine::Animator> anim;
  engine::Ref<engine::ParticleEffect> takeGold_ps;
  // Music
  engine::Ref<engine::AudioSource> audioSource;
  engine::AudioClipPtr playerTakeGold;
  engine::AudioClipPtr playerDeath;
  engine::AudioClipPtr playerAnkh;

  void OnCreate() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void Play(const engine::AudioClipPtr& clip);
  void HitObstacle();
};

}  // namespace game
