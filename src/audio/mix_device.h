// mix_device.h: a sound device made in software: the voices the mixer drives are summed here,
// sample by sample, into one mono track at 44100 Hz, with the music under them. It is what
// `--record-audio` writes, so a recording hears exactly what the voice mixer asked for.
// Marks ("cues") note where things began: each clip start under its clip's name, and any
// label the host adds (a game over), so a recording can be measured afterwards.
// Depends on: voice_mixer.h, synth.h.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "audio/synth.h"
#include "audio/voice_mixer.h"

namespace audio {

class MixDevice final : public VoiceDevice {
 public:
  struct Cue {
    std::uint64_t sample = 0;
    std::string label;
  };

  VoiceId NewVoice() override;
  void FreeVoice(VoiceId voice) override;
  void Start(VoiceId voice, const std::string& clip) override;
  void Stop(VoiceId voice) override;
  void SetGain(VoiceId voice, float gain) override;
  void SetLoop(VoiceId voice, bool loop) override;
  bool Sounding(VoiceId voice) override;
  void SetMusicPlaying(bool playing) override;
  void SetMusicTheme(MusicTheme theme) override;

  // Runs the mix on by `seconds` (the frame's time; parts of a sample carry over to the next).
  void Advance(double seconds);
  void Mark(std::string label);

  const Samples& mix() const { return mix_; }
  const std::vector<Cue>& cues() const { return cues_; }

 private:
  struct Voice {
    const Samples* clip = nullptr;
    std::size_t at = 0;
    float gain = 1.0f;
    bool loop = false;
    bool playing = false;
  };
  const Samples& ClipFor(const std::string& name);

  std::map<std::string, Samples> clips_;
  std::map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
  std::map<int, Samples> themes_;
  const Samples* music_ = nullptr;
  std::size_t musicAt_ = 0;
  bool musicPlaying_ = true;  // as the mixer starts: music on
  double owed_ = 0.0;         // samples of time not yet rendered
  Samples mix_;
  std::vector<Cue> cues_;
};

// A mono WAV of `samples` as 32-bit floats with a cue point and a label for each cue; false if the file
// cannot be written whole.
bool WriteWav(const std::string& path, const Samples& samples, const std::vector<MixDevice::Cue>& cues);

}  // namespace audio
