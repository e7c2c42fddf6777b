// sound_output.cpp: one OpenAL source per engine AudioSource, buffers made once per clip name.
// Depends on: sound_output.h, synth.h, engine (objects, components, handles), OpenAL.
#include "audio/sound_output.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "audio/synth.h"
#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/handle.h"

namespace audio {
namespace {

constexpr float kMusicGain = 0.25f;  // under the effects, never over them

ALuint MakeBuffer(const Samples& samples) {
  std::vector<std::int16_t> pcm = ToPcm16(samples);
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
               kSampleRate);
  return buffer;
}

}  // namespace

struct SoundOutput::Device {
  // What a device voice last did for its engine source. The handle is weak: an emptied handle
  // means the object is gone and the voice is released.
  struct Voice {
    engine::Ref<engine::AudioSource> source;
    ALuint al = 0;
    std::uint64_t serial = 0;
    bool started = false;  // a one-shot we started and have not yet reported finished
  };

  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::unordered_map<std::string, ALuint> buffers;
  std::vector<Voice> voices;
  ALuint music = 0;
  ALuint musicBuffer = 0;

  ~Device() {
    for (Voice& v : voices) Release(v);
    if (music) {
      alSourceStop(music);
      alDeleteSources(1, &music);
    }
    if (musicBuffer) alDeleteBuffers(1, &musicBuffer);
    for (auto& [name, buffer] : buffers) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
  }

  // Clips are made on first use: a level that never plays "death" never pays for it.
  ALuint BufferFor(const std::string& name) {
    auto found = buffers.find(name);
    if (found != buffers.end()) return found->second;
    return buffers[name] = MakeBuffer(SynthesiseClip(name));
  }

  static void Release(Voice& v) {
    alSourceStop(v.al);
    alSourcei(v.al, AL_BUFFER, 0);
    alDeleteSources(1, &v.al);
  }
};

SoundOutput::SoundOutput() = default;
SoundOutput::~SoundOutput() = default;

bool SoundOutput::Open() {
  if (device_) return true;
  auto d = std::make_unique<Device>();
  d->device = alcOpenDevice(nullptr);
  if (!d->device) return false;
  d->context = alcCreateContext(d->device, nullptr);
  if (!d->context || !alcMakeContextCurrent(d->context)) return false;

  d->musicBuffer = MakeBuffer(SynthesiseMusicLoop());
  alGenSources(1, &d->music);
  alSourcei(d->music, AL_BUFFER, static_cast<ALint>(d->musicBuffer));
  alSourcei(d->music, AL_LOOPING, AL_TRUE);
  alSourcef(d->music, AL_GAIN, kMusicGain);
  if (musicOn_) alSourcePlay(d->music);
  device_ = std::move(d);
  return true;
}

bool SoundOutput::isOpen() const { return device_ != nullptr; }

void SoundOutput::Update(engine::Engine& engine) {
  if (!device_) return;
  Device& d = *device_;

  // Every source of a shown object; a hidden object is as silent as a gone one.
  std::vector<engine::AudioSource*> live;
  for (const auto& object : engine.objects()) {
    if (!object->activeInHierarchy()) continue;
    for (const auto& component : object->components())
      if (auto* source = dynamic_cast<engine::AudioSource*>(component.get())) live.push_back(source);
  }

  std::erase_if(d.voices, [&](Device::Voice& v) {
    engine::AudioSource* s = v.source.get();
    if (s && std::find(live.begin(), live.end(), s) != live.end()) return false;
    Device::Release(v);
    return true;
  });

  for (engine::AudioSource* source : live) {
    auto it = std::find_if(d.voices.begin(), d.voices.end(),
                           [&](const Device::Voice& v) { return v.source.get() == source; });
    if (it == d.voices.end()) {
      Device::Voice v;
      v.source = source;
      alGenSources(1, &v.al);
      // A source met for the first time plays only if it is playing now (a Play() in the frame
      // that made it); an old serial with nothing playing is history.
      if (!source->isPlaying()) v.serial = source->playSerial();
      d.voices.push_back(v);
      it = d.voices.end() - 1;
    }
    Device::Voice& v = *it;

    // Volume and loop are read every frame so that a fade in game code is heard.
    alSourcef(v.al, AL_GAIN, soundOn_ ? std::clamp(source->volume, 0.0f, 1.0f) : 0.0f);
    alSourcei(v.al, AL_LOOPING, source->loop ? AL_TRUE : AL_FALSE);

    if (source->playSerial() != v.serial) {
      v.serial = source->playSerial();
      alSourceStop(v.al);  // a restart cuts off what was sounding
      v.started = false;
      if (const engine::AudioClipPtr& clip = source->playingClip()) {
        alSourcei(v.al, AL_BUFFER, static_cast<ALint>(d.BufferFor(clip->name)));
        alSourcePlay(v.al);
        v.started = true;
      }
      continue;
    }

    ALint state = AL_STOPPED;
    alGetSourcei(v.al, AL_SOURCE_STATE, &state);
    if (!source->isPlaying()) {
      if (state == AL_PLAYING) alSourceStop(v.al);
      v.started = false;
    } else if (v.started && state == AL_STOPPED) {
      // Ran out on the device (time scale plays no part: sound goes on while the game is paused).
      v.started = false;
      source->MarkFinished();
    }
  }
}

void SoundOutput::SetSoundOn(bool on) {
  soundOn_ = on;  // the voices' gain follows on the next Update
}

void SoundOutput::SetMusicOn(bool on) {
  musicOn_ = on;
  if (!device_) return;
  ALint state = AL_STOPPED;
  alGetSourcei(device_->music, AL_SOURCE_STATE, &state);
  if (on && state != AL_PLAYING)
    alSourcePlay(device_->music);  // from where it was paused
  else if (!on && state == AL_PLAYING)
    alSourcePause(device_->music);
}

}  // namespace audio
