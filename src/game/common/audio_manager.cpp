// audio_manager.cpp: the click-sound player.
// Depends on: audio_manager.h, engine/game_object.h.
#include "game/common/audio_manager.h"

#include "engine/game_object.h"

namespace game {

void AudioManager::OnCreate() {
  if (instance) {
    // Every level holds a manager so that any level can be started first; the one already
    // running wins and the newcomer takes its whole object with it.
    gameObject().Destroy();
    return;
  }
  instance = this;
  gameObject().MarkPersistent();
}

void AudioManager::ClickManager() {
  engine::AudioSource* source = audioSource.get();
  if (!source) return;
  source->clip = clickClip;
  source->Play();
}

}  // namespace game
