// best_sting.h: the short sting of a new best score, played from the game-over panel's "NEW
// BEST!" mark when the run's summary shows it. It waits for the mark to stay up a second (of
// unscaled time: the world stands still at a game over), so the crash has died away first and a
// mark that the summary hides as the panel opens is never heard.
// Depends on: engine (component, audio, handles, time).
#pragma once

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/handle.h"

namespace content {

class BestSting : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> audioSource;
  engine::AudioClipPtr clip;

  static constexpr double kDelaySeconds = 1.0;

  void OnEnable() override {
    pending_ = true;
    shownAt_ = engine().UnscaledTime();
  }
  void OnDisable() override { pending_ = false; }
  void OnAfterFrame() override {
    if (!pending_ || engine().UnscaledTime() - shownAt_ < kDelaySeconds) return;
    pending_ = false;
    if (!audioSource || !clip) return;
    audioSource->clip = clip;
    audioSource->Play();
  }

 private:
  bool pending_ = false;
  double shownAt_ = 0.0;
};

}  // namespace content
