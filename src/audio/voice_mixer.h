// voice_mixer.h: what the sound device must do after a frame so that it sounds as the engine's
// audio sources and audio settings say, decided apart from the device itself (OpenAL in
// sound_output.cpp, a recorder in the tests).
//
// The rules: a Play() starts its clip from the beginning, cutting off what the source played;
// a source of a destroyed or hidden object falls silent at once (and a hidden one does not
// pick its old clip up again when shown); sound goes on whatever the time scale, so a pause
// does not cut a death cry short; switching effects or music off silences them in the same
// update. A persistent object's source keeps its voice across level loads, so the click of a
// button that loads a level is heard.
//
// How a clip is mixed is the clip's own (engine::ClipMix): an own-voice clip (the crash) plays
// on a voice the mixer keeps for that clip, which nothing else the source plays cuts off, even
// in the same frame, and which plays out when its object goes; a rising-line clip (a coin)
// is started as "NAME STEP", a step up the scale for each start within kLineGap seconds of the
// last, from step 0 again after a longer pause. The music follows the game: the run theme while a
// runner (an object tagged "Player") is out, the menu theme otherwise.
// Depends on: engine (objects, audio sources, audio settings, handles).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "audio/synth.h"
#include "engine/audio.h"
#include "engine/handle.h"

namespace engine {
class Engine;
}

namespace audio {

class VoiceDevice {
 public:
  using VoiceId = std::uint32_t;
  virtual ~VoiceDevice() = default;
  virtual VoiceId NewVoice() = 0;
  virtual void FreeVoice(VoiceId voice) = 0;  // stops it first
  // From the clip's beginning, cutting off whatever the voice had.
  virtual void Start(VoiceId voice, const std::string& clip) = 0;
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetGain(VoiceId voice, float gain) = 0;
  virtual void SetLoop(VoiceId voice, bool loop) = 0;
  // Still playing what it was started with.
  virtual bool Sounding(VoiceId voice) = 0;
  // The music loop: on carries on from where it was paused.
  virtual void SetMusicPlaying(bool playing) = 0;
  // Which theme the music plays; a change starts the new theme from its beginning.
  virtual void SetMusicTheme(MusicTheme theme) = 0;
};

class VoiceMixer {
 public:
  static constexpr double kLineGap = 0.3;
  static constexpr int kTopStep = 11;
  // Once after each engine frame.
  void Update(engine::Engine& engine, VoiceDevice& device);
  // Effects or music on or off now; `device` may be null before one is open. Update also
  // follows the engine's audio settings, so a toggle in the game is heard (or not) at once.
  void SetSoundOn(bool on, VoiceDevice* device);
  void SetMusicOn(bool on, VoiceDevice* device);
  bool soundOn() const { return soundOn_; }
  bool musicOn() const { return musicOn_; }
  // Frees every voice (the device is closing).
  void ReleaseAll(VoiceDevice& device);
  std::size_t voiceCount() const { return voices_.size(); }

 private:
  struct Voice {
    engine::Ref<engine::AudioSource> source;  // weak: reads empty once the object is deleted
    VoiceDevice::VoiceId id = 0;
    std::uint64_t serial = 0;
    bool started = false;     // a clip we started and have not yet seen finish
    bool onOwnVoice = false;  // that clip plays on its own voice, not this one
    std::uint64_t ownSerial = 0;
    float gain = -1.0f;  // as last set on the device; -1 before the first
    int loop = -1;       // likewise, 0 or 1
  };
  struct OwnVoice {
    std::string clip;
    VoiceDevice::VoiceId id = 0;
    float volume = 1.0f;  // of the source that last started it
  };
  // One update's steps: the settings and the theme; the sources of shown objects; the voices of
  // sources no longer among them freed; then each live source's voice made to follow it.
  void FollowSettings(engine::Engine& engine, VoiceDevice& device);
  static std::vector<engine::AudioSource*> LiveSources(engine::Engine& engine);
  void DropVoicesOfGone(const std::vector<engine::AudioSource*>& live, VoiceDevice& device);
  Voice& VoiceOf(engine::AudioSource& source, VoiceDevice& device);
  void Follow(Voice& voice, engine::AudioSource& source, double now, VoiceDevice& device);
  float GainFor(const engine::AudioSource& source) const;
  OwnVoice& OwnVoiceFor(const std::string& clip, VoiceDevice& device);
  std::string StartName(const engine::AudioClip& clip, double now);

  std::vector<Voice> voices_;
  std::vector<OwnVoice> ownVoices_;
  struct Line {
    std::string clip;
    double last = -1e9;
    int step = 0;
  };
  std::vector<Line> lines_;
  int theme_ = -1;
  bool soundOn_ = true;
  bool musicOn_ = true;
};

}  // namespace audio
