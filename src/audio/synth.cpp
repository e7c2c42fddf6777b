// synth.cpp: the clip recipes, each a handful of oscillators under an envelope.
// Depends on: synth.h.
#include "audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <string>

namespace audio {
namespace {

constexpr double kTwoPi = 6.283185307179586;

int SampleCount(double seconds) { return static_cast<int>(seconds * kSampleRate); }

// Rises linearly over `attack`, then falls as a square curve to exactly zero at `length`, so
// no clip ends on a step (which would be heard as a click).
double AttackDecay(double t, double attack, double length) {
  if (t < 0.0 || t >= length) return 0.0;
  if (t < attack) return t / attack;
  double left = 1.0 - (t - attack) / (length - attack);
  return left * left;
}

// A sine whose pitch moves: the phase is accumulated, not computed from f(t) * t, or the sweep
// would run at twice the intended rate.
class SweptSine {
 public:
  float Next(double frequency) {
    float value = static_cast<float>(std::sin(phase_));
    phase_ += kTwoPi * frequency / kSampleRate;
    if (phase_ > kTwoPi) phase_ -= kTwoPi;
    return value;
  }

 private:
  double phase_ = 0.0;
};

// Fixed seed: the same sounds every run, which also keeps the tests exact.
class Noise {
 public:
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ / 2147483648.0 - 1.0);
  }

 private:
  std::uint32_t state_ = 0x2545F491u;
};

// Scales the clip so its highest peak is `peak`: levels are set by ear once, and the mix's
// headroom follows from them.
Samples Normalised(Samples out, float peak) {
  float top = 0.0f;
  for (float v : out) top = std::max(top, std::fabs(v));
  if (top > 0.0f)
    for (float& v : out) v *= peak / top;
  return out;
}

// A rising sweep with two harmonics over it, so a phone's small speaker, which loses the
// fundamental, still carries it.
Samples Jump() {
  const double length = 0.22;
  Samples out(SampleCount(length));
  SweptSine first, second, third;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    double frequency = 360.0 + 640.0 * (t / length);
    double v = first.Next(frequency) + 0.5 * second.Next(2 * frequency) + 0.25 * third.Next(3 * frequency);
    out[i] = static_cast<float>(AttackDecay(t, 0.008, length) * v);
  }
  return Normalised(std::move(out), 0.28f);
}

// Noise through a one-pole low-pass whose cutoff opens from `from` to `to` and back: air
// rushing past. `tone` adds a sliding sine under it for a body.
Samples Air(double length, double from, double to, double tone, double toneTo) {
  Samples out(SampleCount(length));
  Noise noise;
  SweptSine body;
  double low = 0.0, lower = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    double sweep = std::sin(3.14159265 * t / length);  // 0 -> 1 -> 0
    double cutoff = from + (to - from) * t / length;
    double k = 1.0 - std::exp(-kTwoPi * cutoff / kSampleRate);
    low += k * (noise.Next() - low);
    lower += k * (low - lower);
    double v = sweep * (low - 0.5 * lower);
    if (tone > 0.0) v += 0.25 * sweep * body.Next(tone + (toneTo - tone) * t / length);
    out[i] = static_cast<float>(v);
  }
  return out;
}

// A lane change: a quick bright swish.
Samples Whoosh() { return Normalised(Air(0.2, 5000.0, 1500.0, 0.0, 0.0), 0.28f); }

// A roll: a lower, longer brush that falls, with a dull slide under it.
Samples Roll() { return Normalised(Air(0.3, 2200.0, 500.0, 260.0, 120.0), 0.3f); }

// The coin's two notes a fourth apart, each a sine with an octave on top; `step` raises both
// along a major pentatonic scale, so a line of coins climbs.
Samples Coin(int step) {
  const int kPentatonic[] = {0, 2, 4, 7, 9, 12, 14, 16, 19, 21, 24, 26};
  const int top = static_cast<int>(std::size(kPentatonic)) - 1;
  const double raise = std::pow(2.0, kPentatonic[std::clamp(step, 0, top)] / 12.0);
  const double length = 0.3, second = 0.07;
  Samples out(SampleCount(length));
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    double v = 0.0;
    auto note = [&](double start, double frequency, double decay) {
      double u = t - start;
      double env = AttackDecay(u, 0.003, decay);
      v += env * (0.35 * std::sin(kTwoPi * frequency * u) + 0.1 * std::sin(kTwoPi * 2 * frequency * u));
    };
    if (t < second) note(0.0, 783.99 * raise, second);  // the first note stops where the second starts
    note(second, 1046.50 * raise, length - second);
    out[i] = static_cast<float>(v);
  }
  return Normalised(std::move(out), 0.32f);
}

// A major triad of bell tones; the inharmonic upper partial is what makes it a bell, and it
// dies faster than the fundamental, as it does on metal.
Samples AnkhChime() {
  const double length = 0.8;
  const double chord[] = {523.25, 659.25, 783.99};
  Samples out(SampleCount(length));
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    double env = AttackDecay(t, 0.01, length);
    double v = 0.0;
    for (double f : chord) v += std::sin(kTwoPi * f * t) + 0.4 * env * std::sin(kTwoPi * 2.76 * f * t);
    out[i] = static_cast<float>(0.18 * env * v);
  }
  return Normalised(std::move(out), 0.4f);
}

// The crash: a hit (a low thump under a burst of crunching noise in a small speaker's own
// range), then a buzzing tone that falls an octave and a half, the runner's fall. The buzz has
// every harmonic, so a phone, which loses what is under 500 Hz, still carries it whole.
Samples Death() {
  const double length = 1.2;
  Samples out(SampleCount(length));
  SweptSine thump, buzz[8];
  Noise noise;
  double low = 0.0, lower = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    double v = 0.4 * std::exp(-t / 0.07) * thump.Next(45.0 + 95.0 * std::exp(-t / 0.05));
    low += 0.45 * (noise.Next() - low);
    lower += 0.1 * (low - lower);
    v += 1.8 * std::exp(-t / 0.09) * (low - lower);
    double u = t - 0.04;
    if (u > 0.0) {
      double frequency = 620.0 * std::pow(0.35, u / (length - 0.04));
      double tone = 0.0;
      for (int h = 0; h < 8; ++h) tone += buzz[h].Next((h + 1) * frequency) / (h + 1);
      v += 0.6 * AttackDecay(u, 0.015, length - 0.04) * tone;
    }
    out[i] = static_cast<float>(v * AttackDecay(t, 0.001, length));
  }
  return Normalised(std::move(out), 0.55f);
}

// A new best: four bell notes up a major arpeggio, the last held.
Samples BestSting() {
  const double length = 1.4;
  const double notes[] = {587.33, 739.99, 880.00, 1174.66};
  Samples out(SampleCount(length));
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    double v = 0.0;
    for (std::size_t n = 0; n < std::size(notes); ++n) {
      double u = t - 0.11 * static_cast<double>(n);
      double env = AttackDecay(u, 0.005, n + 1 == std::size(notes) ? length - 0.33 : 0.5);
      if (env > 0.0) v += env * (std::sin(kTwoPi * notes[n] * u) + 0.3 * env * std::sin(kTwoPi * 2.76 * notes[n] * u));
    }
    out[i] = static_cast<float>(v);
  }
  return Normalised(std::move(out), 0.3f);
}

Samples Click() {
  const double length = 0.03;
  Samples out(SampleCount(length));
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    out[i] = static_cast<float>(0.5 * AttackDecay(t, 0.001, length) * std::sin(kTwoPi * 2200.0 * t));
  }
  return out;
}

Samples Blip() {
  const double length = 0.08;
  Samples out(SampleCount(length));
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    out[i] = static_cast<float>(0.4 * AttackDecay(t, 0.005, length) * std::sin(kTwoPi * 660.0 * t));
  }
  return out;
}

}  // namespace

Samples SynthesiseClip(std::string_view name) {
  // Both the content's clip names and the plain ones, so a rename there keeps its sound.
  if (name == "jump") return Jump();
  if (name == "whoosh" || name == "turn") return Whoosh();
  if (name == "roll") return Roll();
  if (name == "coin" || name == "gold") return Coin(0);
  if (name.rfind("coin ", 0) == 0) return Coin(std::atoi(std::string(name.substr(5)).c_str()));
  if (name == "ankh chime" || name == "ankh") return AnkhChime();
  if (name == "death") return Death();
  if (name == "click") return Click();
  if (name == "best score") return BestSting();
  if (name == "music") return SynthesiseMusicLoop();
  return Blip();
}

Samples SynthesiseMusicLoop() { return SynthesiseTheme(MusicTheme::Menu); }

std::vector<std::int16_t> ToPcm16(const Samples& samples) {
  std::vector<std::int16_t> pcm(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i)
    pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
  return pcm;
}

}  // namespace audio
