// synth.h: the game's sounds, made in code at start-up: one short clip per clip name the
// content plays, plus the music loop. Float samples in [-1, 1], mono, 44100 Hz.
// Depends on: nothing but the standard library (no sound device, no files).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace audio {

inline constexpr int kSampleRate = 44100;
// The music's level in the mix: under the effects, never over them.
inline constexpr float kMusicGain = 0.2f;

using Samples = std::vector<float>;

// The clip for a clip name; a name it does not know gets a neutral short blip, so new content
// is heard (if plainly) before it gets a sound of its own. "coin N" is the coin N steps up its
// scale (the mixer's rising line); "best score" the sting of a new best.
Samples SynthesiseClip(std::string_view name);

// The two themes: the menu's, slow and open, and the run's, quicker with a drum under it.
enum class MusicTheme { Menu, Run };

// A theme whole, over a minute and a half before it comes round again; its last sample runs on
// into its first (notes still ringing at the end are folded back over the beginning).
Samples SynthesiseTheme(MusicTheme theme);
Samples SynthesiseMusicLoop();  // the menu theme

// 16-bit PCM for the device; clamps, as a last guard.
std::vector<std::int16_t> ToPcm16(const Samples& samples);

}  // namespace audio
