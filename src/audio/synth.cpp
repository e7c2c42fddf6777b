// synth.cpp: the clip recipes, each a handful of oscillators under an envelope.
// Depends on: synth.h.
#include "audio/synth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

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

Samples Jump() {
  const double length = 0.25;
  Samples out(SampleCount(length));
  SweptSine osc;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    double frequency = 320.0 + 520.0 * (t / length);
    out[i] = static_cast<float>(0.6 * AttackDecay(t, 0.01, length)) * osc.Next(frequency);
  }
  return out;
}

// Noise through a one-pole low-pass whose cutoff opens and closes: air rushing past.
Samples Whoosh() {
  const double length = 0.3;
  Samples out(SampleCount(length));
  Noise noise;
  double low = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    double sweep = std::sin(3.14159265 * t / length);  // 0 -> 1 -> 0
    double cutoff = 300.0 + 2700.0 * sweep;
    double k = 1.0 - std::exp(-kTwoPi * cutoff / kSampleRate);
    low += k * (noise.Next() - low);
    out[i] = static_cast<float>(0.8 * sweep * low);
  }
  return out;
}

// Two quick notes a fourth apart, each a sine with a quieter octave on top for brightness.
Samples Coin() {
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
    if (t < second) note(0.0, 987.77, second);  // the first note stops where the second starts
    note(second, 1318.51, length - second);
    out[i] = static_cast<float>(v);
  }
  return out;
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
    for (double f : chord)
      v += std::sin(kTwoPi * f * t) + 0.4 * env * std::sin(kTwoPi * 2.76 * f * t);
    out[i] = static_cast<float>(0.18 * env * v);
  }
  return out;
}

// A low tone sliding down an octave and a half, with a few odd harmonics for weight.
Samples Death() {
  const double length = 1.2;
  Samples out(SampleCount(length));
  SweptSine first, third, fifth;
  for (std::size_t i = 0; i < out.size(); ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    double frequency = 220.0 * std::pow(0.35, t / length);
    double v = first.Next(frequency) + 0.3 * third.Next(3 * frequency) + 0.15 * fifth.Next(5 * frequency);
    out[i] = static_cast<float>(0.5 * AttackDecay(t, 0.02, length) * v);
  }
  return out;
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
  if (name == "coin" || name == "gold") return Coin();
  if (name == "ankh chime" || name == "ankh") return AnkhChime();
  if (name == "death") return Death();
  if (name == "click") return Click();
  if (name == "music") return SynthesiseMusicLoop();
  return Blip();
}

// Two bars of 4/4 at 96 beats a minute in A minor pentatonic over an A-E drone: 5 seconds.
// The drone's pitches are nudged to whole cycles per loop and every melody note has died away
// before the bar line, so the loop joins without a seam.
Samples SynthesiseMusicLoop() {
  const double beat = 60.0 / 96.0;
  const int beats = 8;
  const int total = SampleCount(beat * beats);
  const double loopSeconds = static_cast<double>(total) / kSampleRate;
  auto wholeCycles = [&](double frequency) { return std::round(frequency * loopSeconds) / loopSeconds; };

  // In beats: start, length, frequency. A, C, D, E, G across two octaves.
  struct Note {
    double start, length, frequency;
  };
  const Note melody[] = {
      {0.0, 1.0, 440.00}, {1.0, 0.5, 523.25}, {1.5, 0.5, 587.33}, {2.0, 1.5, 659.25},
      {3.5, 0.5, 587.33}, {4.0, 1.0, 783.99}, {5.0, 1.0, 659.25}, {6.0, 0.5, 587.33},
      {6.5, 0.5, 523.25}, {7.0, 0.9, 440.00},
  };
  const double drone[] = {wholeCycles(110.0), wholeCycles(164.81)};
  const double swell = 1.0 / loopSeconds;  // one slow breath of the drone per loop

  Samples out(total);
  for (int i = 0; i < total; ++i) {
    double t = static_cast<double>(i) / kSampleRate;
    double v = 0.0;
    double breath = 0.75 + 0.25 * std::cos(kTwoPi * swell * t);
    for (double f : drone) v += 0.12 * breath * std::sin(kTwoPi * f * t);
    for (const Note& n : melody) {
      double u = t - n.start * beat;
      double env = AttackDecay(u, 0.02, n.length * beat);
      if (env > 0.0)
        v += env * (0.3 * std::sin(kTwoPi * n.frequency * u) + 0.06 * std::sin(kTwoPi * 3 * n.frequency * u));
    }
    out[i] = static_cast<float>(v);
  }
  return out;
}

std::vector<std::int16_t> ToPcm16(const Samples& samples) {
  std::vector<std::int16_t> pcm(samples.size());
  for (std::size_t i = 0; i < samples.size(); ++i)
    pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
  return pcm;
}

}  // namespace audio
