// sound_output.cpp: the OpenAL side of the voices (voice_mixer.h decides what they do): one
// source per engine AudioSource, buffers made once per clip name, one looping music source.
// Depends on: sound_output.h, voice_mixer.h, synth.h, quiet_stderr.h, OpenAL.
#include "audio/sound_output.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "audio/quiet_stderr.h"
#include "audio/synth.h"

namespace audio {
namespace {

ALuint MakeBuffer(const Samples& samples) {
  std::vector<std::int16_t> pcm = ToPcm16(samples);
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)),
               kSampleRate);
  return buffer;
}

}  // namespace

struct SoundOutput::Device final : VoiceDevice {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::unordered_map<std::string, ALuint> buffers;
  ALuint music = 0;
  ALuint musicBuffer = 0;

  ~Device() override {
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

  VoiceId NewVoice() override {
    ALuint source = 0;
    alGenSources(1, &source);
    return source;
  }
  void FreeVoice(VoiceId voice) override {
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, 0);
    alDeleteSources(1, &voice);
  }
  void Start(VoiceId voice, const std::string& clip) override {
    alSourceStop(voice);  // a buffer can only be swapped on a stopped source
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(BufferFor(clip)));
    alSourcePlay(voice);
  }
  void Stop(VoiceId voice) override { alSourceStop(voice); }
  void SetGain(VoiceId voice, float gain) override { alSourcef(voice, AL_GAIN, gain); }
  void SetLoop(VoiceId voice, bool loop) override { alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE); }
  bool Sounding(VoiceId voice) override {
    ALint state = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
  }
  void SetMusicPlaying(bool playing) override {
    ALint state = AL_STOPPED;
    alGetSourcei(music, AL_SOURCE_STATE, &state);
    if (playing && state != AL_PLAYING)
      alSourcePlay(music);  // from where it was paused
    else if (!playing && state == AL_PLAYING)
      alSourcePause(music);
  }
};

SoundOutput::SoundOutput() = default;

SoundOutput::~SoundOutput() {
  if (device_) mixer_.ReleaseAll(*device_);
}

bool SoundOutput::Open() {
  if (device_) return true;
  auto d = std::make_unique<Device>();
  {
    // The libraries' own account of every backend they tried stays out of the terminal.
    const QuietStandardError quiet;
    d->device = alcOpenDevice(nullptr);
    if (!d->device) return false;
    d->context = alcCreateContext(d->device, nullptr);
    if (!d->context || !alcMakeContextCurrent(d->context)) return false;
  }

  d->musicBuffer = MakeBuffer(SynthesiseMusicLoop());
  alGenSources(1, &d->music);
  alSourcei(d->music, AL_BUFFER, static_cast<ALint>(d->musicBuffer));
  alSourcei(d->music, AL_LOOPING, AL_TRUE);
  alSourcef(d->music, AL_GAIN, kMusicGain);
  if (mixer_.musicOn()) alSourcePlay(d->music);
  device_ = std::move(d);
  return true;
}

bool SoundOutput::isOpen() const { return device_ != nullptr; }

void SoundOutput::Update(engine::Engine& engine) {
  if (device_) mixer_.Update(engine, *device_);
}

void SoundOutput::SetSoundOn(bool on) { mixer_.SetSoundOn(on, device_.get()); }

void SoundOutput::SetMusicOn(bool on) { mixer_.SetMusicOn(on, device_.get()); }

}  // namespace audio
