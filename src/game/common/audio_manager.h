// audio_manager.h: the one player of the interface's click sound. It lives for the whole run:
// the first one made is kept across level loads, and the copy each level brings along removes
// itself.
// Depends on: engine/audio.h, engine/component.h, engine/handle.h.
#pragma once

#include "engine/audio.h"
#include "engine/component.h"
#include "engine/handle.h"

namespace game {

class AudioManager : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> audioSource;
  engine::AudioClipPtr clickClip;

  // A handle, not a pointer: it reads empty once the manager is deleted, including when the
  // engine that made it goes away.
  static inline engine::Ref<AudioManager> instance;

  void OnCreate() override;

  // Plays the click from the start, cutting off a click still sounding.
  void ClickManager();
};

}  // namespace game
