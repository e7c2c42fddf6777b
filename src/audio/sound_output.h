// sound_output.h: plays the engine's audio sources on the sound device, plus the music loop.
// The engine only keeps sound as state (engine/audio.h); after each frame Update() reads every
// AudioSource and starts, restarts or stops a device voice to match.
// Depends on: engine/engine.h, engine/audio.h (OpenAL is kept out of this header).
#pragma once

#include <memory>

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

  void SetSoundOn(bool on);
  void SetMusicOn(bool on);

 private:
  struct Device;
  std::unique_ptr<Device> device_;
  bool soundOn_ = true;
  bool musicOn_ = true;
};

}  // namespace audio
