// audio_manager.cpp: the click-sound player.
// Depends on: audio_manager.h, game/common/persistent_singleton.h.
#include "game/common/audio_manager.h"

#include "game/common/persistent_singleton.h"

namespace game {

void AudioManager::OnCreate() { ClaimPersistentSingleton(instance, *this); }

void AudioManager::ClickManager() {
  engine::AudioSource* source = audioSource.get();
  if (!source) return;
  source->clip = clickClip;
  source->Play();
}

}  // namespace game
