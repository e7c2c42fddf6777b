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

// How the front-end mixes a clip. Plain: on its source's voice, cut off by the source's next
// Play(). OwnVoice: on a voice of its own that no later Play() of the source (not even one in
// the same frame) cuts short: a crash is always heard. RisingLine: each start soon after the
// last one plays a step higher, and a pause brings it back to its first pitch (a line of coins).
enum class ClipMix { Plain, OwnVoice, RisingLine };

struct AudioClip {
  std::string name;
  float seconds = 0.0f;  // length; 0 when unknown
  ClipMix mix = ClipMix::Plain;
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;

inline AudioClipPtr MakeClip(std::string name, float seconds = 0.0f, ClipMix mix = ClipMix::Plain) {
  return std::make_shared<const AudioClip>(AudioClip{std::move(name), seconds, mix});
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
    if (clip && clip->mix == ClipMix::OwnVoice) {
      ++ownVoiceSerial_;
      ownVoiceClip_ = clip;
    }
  }
  void Stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }
  // The front-end says when a one-shot clip has run out.
  void MarkFinished() { playing_ = false; }

  std::uint64_t playSerial() const { return playSerial_; }
  const AudioClipPtr& playingClip() const { return playingClip_; }
  // The last own-voice clip played, and a count of such plays: what the front-end starts on
  // that clip's own voice even when a later Play() replaced it in the same frame.
  std::uint64_t ownVoiceSerial() const { return ownVoiceSerial_; }
  const AudioClipPtr& ownVoiceClip() const { return ownVoiceClip_; }

 private:
  bool playing_ = false;
  std::uint64_t ownVoiceSerial_ = 0;
  AudioClipPtr ownVoiceClip_;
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
