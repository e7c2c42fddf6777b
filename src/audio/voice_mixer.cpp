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

VoiceMixer::OwnVoice& VoiceMixer::OwnVoiceFor(const std::string& clip, VoiceDevice& device) {
  for (OwnVoice& own : ownVoices_)
    if (own.clip == clip) return own;
  ownVoices_.push_back({clip, device.NewVoice(), 1.0f});
  return ownVoices_.back();
}

std::string VoiceMixer::StartName(const engine::AudioClip& clip, double now) {
  if (clip.mix != engine::ClipMix::RisingLine) return clip.name;
  auto line = std::find_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.clip == clip.name; });
  if (line == lines_.end()) line = lines_.insert(lines_.end(), Line{clip.name});
  line->step = now - line->last <= kLineGap ? std::min(line->step + 1, kTopStep) : 0;
  line->last = now;
  return clip.name + " " + std::to_string(line->step);
}

void VoiceMixer::Update(engine::Engine& engine, VoiceDevice& device) {
  FollowSettings(engine, device);
  const std::vector<engine::AudioSource*> live = LiveSources(engine);
  DropVoicesOfGone(live, device);
  const double now = engine.UnscaledTime();
  for (engine::AudioSource* source : live) Follow(VoiceOf(*source, device), *source, now, device);
}

void VoiceMixer::FollowSettings(engine::Engine& engine, VoiceDevice& device) {
  const engine::AudioSettings& settings = engine.audioSettings();
  if (settings.sound != soundOn_) SetSoundOn(settings.sound, &device);
  if (settings.music != musicOn_) SetMusicOn(settings.music, &device);
  // The run theme while a runner is out on the course (tagged "Player"), the menu's otherwise.
  const int theme = engine.FindByTag("Player") ? 1 : 0;
  if (theme != theme_) device.SetMusicTheme(static_cast<MusicTheme>(theme_ = theme));
}

std::vector<engine::AudioSource*> VoiceMixer::LiveSources(engine::Engine& engine) {
  // Every source of a shown object, in creation order.
  std::vector<engine::AudioSource*> live;
  for (const auto& object : engine.objects()) {
    if (!object->activeInHierarchy() || object->IsDestroyPending()) continue;
    for (const auto& component : object->components())
      if (auto* source = dynamic_cast<engine::AudioSource*>(component.get())) live.push_back(source);
  }
  return live;
}

void VoiceMixer::DropVoicesOfGone(const std::vector<engine::AudioSource*>& live, VoiceDevice& device) {
  std::erase_if(voices_, [&](Voice& v) {
    engine::AudioSource* s = v.source.get();
    if (s && std::find(live.begin(), live.end(), s) != live.end()) return false;
    device.FreeVoice(v.id);
    // Hidden, not gone: what it played was cut, and showing it again must not replay it.
    if (s && s->isPlaying()) s->MarkFinished();
    return true;
  });
}

VoiceMixer::Voice& VoiceMixer::VoiceOf(engine::AudioSource& source, VoiceDevice& device) {
  const auto it =
      std::find_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source.get() == &source; });
  if (it != voices_.end()) return *it;
  Voice v;
  v.source = &source;
  v.id = device.NewVoice();
  // A source met for the first time sounds only if a Play() of this frame left it playing;
  // an older serial with nothing playing is history.
  if (!source.isPlaying()) {
    v.serial = source.playSerial();
    v.ownSerial = source.ownVoiceSerial();
  }
  voices_.push_back(v);
  return voices_.back();
}

void VoiceMixer::Follow(Voice& v, engine::AudioSource& source, double now, VoiceDevice& device) {
  // Volume and loop are read every frame so that a fade in game code is heard.
  const float gain = GainFor(source);
  if (gain != v.gain) device.SetGain(v.id, v.gain = gain);
  if (static_cast<int>(source.loop) != v.loop) {
    v.loop = source.loop ? 1 : 0;
    device.SetLoop(v.id, source.loop);
  }

  // An own-voice clip played this frame starts on its voice whatever the source played after.
  if (source.ownVoiceSerial() != v.ownSerial) {
    v.ownSerial = source.ownVoiceSerial();
    const engine::AudioClip& clip = *source.ownVoiceClip();
    OwnVoice& own = OwnVoiceFor(clip.name, device);
    own.volume = std::clamp(source.volume, 0.0f, 1.0f);
    device.SetGain(own.id, soundOn_ ? own.volume : 0.0f);
    device.Start(own.id, clip.name);
  }

  if (source.playSerial() != v.serial) {
    v.serial = source.playSerial();
    v.started = false;
    v.onOwnVoice = false;
    if (const engine::AudioClipPtr& clip = source.playingClip()) {
      if (clip->mix == engine::ClipMix::OwnVoice) {
        device.Stop(v.id);  // what the source played before is cut, as with any Play()
        v.onOwnVoice = true;
      } else {
        device.Start(v.id, StartName(*clip, now));
      }
      v.started = true;
    } else {
      device.Stop(v.id);
    }
    return;
  }

  const VoiceDevice::VoiceId heard =
      v.onOwnVoice && source.playingClip() ? OwnVoiceFor(source.playingClip()->name, device).id : v.id;
  if (!source.isPlaying()) {
    if (v.started && !v.onOwnVoice) device.Stop(v.id);
    v.started = false;
  } else if (v.started && !device.Sounding(heard)) {
    // Ran out on the device. The time scale plays no part: sound goes on while the game is
    // paused.
    v.started = false;
    source.MarkFinished();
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
  for (const OwnVoice& own : ownVoices_) device->SetGain(own.id, on ? own.volume : 0.0f);
}

void VoiceMixer::SetMusicOn(bool on, VoiceDevice* device) {
  musicOn_ = on;
  if (device) device->SetMusicPlaying(on);
}

void VoiceMixer::ReleaseAll(VoiceDevice& device) {
  for (Voice& v : voices_) device.FreeVoice(v.id);
  voices_.clear();
  for (const OwnVoice& own : ownVoices_) device.FreeVoice(own.id);
  ownVoices_.clear();
}

}  // namespace audio
