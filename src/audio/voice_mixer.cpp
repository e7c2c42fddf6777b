// voice_mixer.cpp: matching device voices to the engine's audio sources (voice_mixer.h).
// Depends on: voice_mixer.h, engine (objects, components).
#include "audio/voice_mixer.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/game_object.h"

namespace audio {

float VoiceMixer::GainFor(const engine::AudioSource& source) const {
  return soundOn_ ? std::clamp(source.volume, 0.0f, 1.0f) : 0.0f;
}

void VoiceMixer::Update(engine::Engine& engine, VoiceDevice& device) {
  const engine::AudioSettings& settings = engine.audioSettings();
  if (settings.sound != soundOn_) SetSoundOn(settings.sound, &device);
  if (settings.music != musicOn_) SetMusicOn(settings.music, &device);

  // Every source of a shown object, in creation order.
  std::vector<engine::AudioSource*> live;
  for (const auto& object : engine.objects()) {
    if (!object->activeInHierarchy() || object->IsDestroyPending()) continue;
    for (const auto& component : object->components())
      if (auto* source = dynamic_cast<engine::AudioSource*>(component.get())) live.push_back(source);
  }

  std::erase_if(voices_, [&](Voice& v) {
    engine::AudioSource* s = v.source.get();
    if (s && std::find(live.begin(), live.end(), s) != live.end()) return false;
    device.FreeVoice(v.id);
    // Hidden, not gone: what it played was cut, and showing it again must not replay it.
    if (s && s->isPlaying()) s->MarkFinished();
    return true;
  });

  for (engine::AudioSource* source : live) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source.get() == source; });
    if (it == voices_.end()) {
      Voice v;
      v.source = source;
      v.id = device.NewVoice();
      // A source met for the first time sounds only if a Play() of this frame left it playing;
      // an older serial with nothing playing is history.
      if (!source->isPlaying()) v.serial = source->playSerial();
      voices_.push_back(v);
      it = voices_.end() - 1;
    }
    Voice& v = *it;

    // Volume and loop are read every frame so that a fade in game code is heard.
    const float gain = GainFor(*source);
    if (gain != v.gain) device.SetGain(v.id, v.gain = gain);
    if (static_cast<int>(source->loop) != v.loop) {
      v.loop = source->loop ? 1 : 0;
      device.SetLoop(v.id, source->loop);
    }

    if (source->playSerial() != v.serial) {
      v.serial = source->playSerial();
      v.started = false;
      if (const engine::AudioClipPtr& clip = source->playingClip()) {
        device.Start(v.id, clip->name);
        v.started = true;
      } else {
        device.Stop(v.id);
      }
      continue;
    }

    if (!source->isPlaying()) {
      if (v.started) device.Stop(v.id);
      v.started = false;
    } else if (v.started && !device.Sounding(v.id)) {
      // Ran out on the device. The time scale plays no part: sound goes on while the game is
      // paused.
      v.started = false;
      source->MarkFinished();
    }
  }
}

void VoiceMixer::SetSoundOn(bool on, VoiceDevice* device) {
  soundOn_ = on;
  if (!device) return;
  for (Voice& v : voices_) {
    engine::AudioSource* source = v.source.get();
    const float gain = source ? GainFor(*source) : 0.0f;
    if (gain != v.gain) device->SetGain(v.id, v.gain = gain);
  }
}

void VoiceMixer::SetMusicOn(bool on, VoiceDevice* device) {
  musicOn_ = on;
  if (device) device->SetMusicPlaying(on);
}

void VoiceMixer::ReleaseAll(VoiceDevice& device) {
  for (Voice& v : voices_) device.FreeVoice(v.id);
  voices_.clear();
}

}  // namespace audio
