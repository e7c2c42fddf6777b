// sound_output.h: plays the engine's audio sources on the sound device, plus the music loop.
// The engine only keeps sound as state (engine/audio.h); after each frame Update() reads every
// AudioSource and the audio settings and starts, restarts or stops a device voice to match
// (the rules are voice_mixer.h's).
// Depends on: voice_mixer.h (OpenAL is kept out of this header).
#pragma once

#include <memory>

#include "audio/voice_mixer.h"

namespace engine {
class Engine;
}

namespace audio {

class SoundOutput {
 public:
  SoundOutput();
  ~SoundOutput();
  SoundOutput(const SoundOutput&) = delete;
  SoundOutput& operator=(const SoundOutput&) = delete;

  // False without a sound device; everything else then does nothing and the game runs silent.
  bool Open();
  bool isOpen() const;

  // Once after each engine frame.
  void Update(engine::Engine& engine);

  // Before Open, these decide whether the music starts at all; Update follows the engine's
  // audio settings from then on.
  void SetSoundOn(bool on);
  void SetMusicOn(bool on);

 private:
  struct Device;
  std::unique_ptr<Device> device_;
  VoiceMixer mixer_;
};

}  // namespace audio
