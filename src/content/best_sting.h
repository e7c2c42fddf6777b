// best_sting.h: the short sting of a new best score, played from the game-over panel's "NEW
// BEST!" mark when the run's summary shows it. It waits for the mark to stay up to the end of
// the next frame, so a mark that the summary hides as the panel opens is never heard.
// Depends on: engine (component, audio, handles).
#pragma once

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/handle.h"

namespace content {

class BestSting : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> audioSource;
  engine::AudioClipPtr clip;

  void OnEnable() override { framesShown_ = 0; }
  void OnDisable() override { framesShown_ = -1; }
  void OnAfterFrame() override {
    if (framesShown_ < 0 || ++framesShown_ != 2 || !audioSource || !clip) return;
    audioSource->clip = clip;
    audioSource->Play();
  }

 private:
  int framesShown_ = -1;
};

}  // namespace content
