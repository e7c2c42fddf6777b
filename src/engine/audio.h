// audio.h: sound clips, sound sources and particle effects as plain state.
//
// Game code sets a source's clip and plays it; the audio front-end (src/audio) reads the
// sources after each frame and makes the sound. Playing restarts the source with its clip,
// cutting off what it was playing: each Play() bumps playSerial, which is how the front-end
// (and a test) tells a restart from a source that simply goes on playing.
// Depends on: component.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/component.h"

namespace engine {

struct AudioClip {
  std::string name;
  float seconds = 0.0f;  // length; 0 when unknown
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

inline AudioClipPtr MakeClip(std::string name, float seconds = 0.0f) {
  return std::make_shared<const AudioClip>(AudioClip{std::move(name), seconds});
}

class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  float volume = 1.0f;
  bool loop = false;

  void Play() {
    playing_ = clip != nullptr;
    ++playSerial_;
    playingClip_ = clip;
  }
  void Stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }
  // The front-end says when a one-shot clip has run out.
  void MarkFinished() { playing_ = false; }

  std::uint64_t playSerial() const { return playSerial_; }
  const AudioClipPtr& playingClip() const { return playingClip_; }

 private:
  bool playing_ = false;
  std::uint64_t playSerial_ = 0;
  AudioClipPtr playingClip_;
};

// The player's choice of sound effects and music, as plain state: the settings panel's toggles
// write it, the host keeps it in its settings file and the sound output follows it.
struct AudioSettings {
  bool sound = true;
  bool music = true;
  bool operator==(const AudioSettings&) const = default;
};

class ParticleEffect : public Component {
 public:
  std::string effect;  // what the renderer draws, e.g. "sparkle"
  void Play() { ++playSerial_; }
  std::uint64_t playSerial() const { return playSerial_; }

 private:
  std::uint64_t playSerial_ = 0;
};

}  // namespace engine
