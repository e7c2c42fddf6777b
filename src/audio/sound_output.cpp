// sound_output.cpp: the OpenAL side of the voices (voice_mixer.h decides what they do): one
// source per engine AudioSource, buffers made once per clip name, one looping music source
// whose buffer is the theme of the moment.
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
  ALuint themeBuffers[2] = {0, 0};  // made the first time each theme is asked for
  bool musicWanted = true;

  ~Device() override {
    if (music) {
      alSourceStop(music);
      alDeleteSources(1, &music);
    }
    for (ALuint buffer : themeBuffers)
      if (buffer) alDeleteBuffers(1, &buffer);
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
  void SetMusicTheme(MusicTheme theme) override {
    ALuint& buffer = themeBuffers[theme == MusicTheme::Menu ? 0 : 1];
    if (!buffer) buffer = MakeBuffer(SynthesiseTheme(theme));
    alSourceStop(music);
    alSourcei(music, AL_BUFFER, static_cast<ALint>(buffer));
    if (musicWanted) alSourcePlay(music);
  }
  void SetMusicPlaying(bool playing) override {
    musicWanted = playing;
    ALint buffer = 0;
    alGetSourcei(music, AL_BUFFER, &buffer);
    if (!buffer) return;  // no theme yet: it starts when one is chosen
    ALint state = AL_STOPPED;
    alGetSourcei(music, AL_SOURCE_STATE, &state);
    if (playing && state != AL_PLAYING) alSourcePlay(music);  // from where it was paused
    else if (!playing && state == AL_PLAYING) alSourcePause(music);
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

  alGenSources(1, &d->music);
  alSourcei(d->music, AL_LOOPING, AL_TRUE);
  alSourcef(d->music, AL_GAIN, kMusicGain);
  d->musicWanted = mixer_.musicOn();  // the theme starts with the first update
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
