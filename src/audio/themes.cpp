// themes.cpp: the two music themes, written out note by note from a small score: a scale with
// the Egyptian colour of its augmented second (D, Eb, F#, G, A, Bb, C), a chord for each bar,
// and for each bar a melody figure drawn from a fixed seed, so no two bars of a theme are the
// same and the whole only comes round again after its last bar. Voices: a plucked lead with a
// few harmonics, a round bass on the chord's root, a drone, and a hand drum (a low "dum" and a
// bright "tek") in the run theme.
// Depends on: synth.h.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <vector>

#include "audio/synth.h"

namespace audio {
namespace {

constexpr double kTwoPi = 6.283185307179586;

double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// Scale degrees above D, in semitones; degree 7 is the octave.
constexpr int kScale[] = {0, 1, 4, 5, 7, 8, 10};
double Degree(int degree, int baseMidi) {
  const int n = static_cast<int>(std::size(kScale));
  int octave = degree >= 0 ? degree / n : -((-degree + n - 1) / n);
  int within = degree - octave * n;
  return baseMidi + 12 * octave + kScale[within];
}

struct Rng {
  std::uint32_t state;
  std::uint32_t Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint32_t>(n)); }
};

// Adds one note into the loop, wrapping past the end back over the beginning. The partials
// are rotating phasors: a multiply per sample instead of a sine.
void AddNote(Samples& out, double start, double length, double frequency, double level, double decay,
             const std::vector<double>& partials, double attack = 0.005) {
  const std::size_t total = out.size();
  const auto first = static_cast<std::size_t>(start * kSampleRate);
  const auto count = static_cast<std::size_t>(length * kSampleRate);
  const double fall = std::exp(-1.0 / (decay * kSampleRate));
  const auto rise = std::max<std::size_t>(1, static_cast<std::size_t>(attack * kSampleRate));
  for (std::size_t p = 0; p < partials.size(); ++p) {
    const double w = kTwoPi * frequency * static_cast<double>(p + 1) / kSampleRate;
    if (w >= 3.1) break;  // above what the sample rate can carry
    const double cw = std::cos(w), sw = std::sin(w);
    double re = 1.0, im = 0.0, env = level * partials[p];
    const double partFall = std::pow(fall, 1.0 + 0.5 * static_cast<double>(p));  // higher partials die sooner
    for (std::size_t i = 0; i < count; ++i) {
      const double shape = i < rise ? static_cast<double>(i) / rise : 1.0;
      const double tail = i + rise > count ? static_cast<double>(count - i) / rise : 1.0;  // no step at the end
      out[(first + i) % total] += static_cast<float>(env * shape * tail * im);
      const double r = re * cw - im * sw;
      im = re * sw + im * cw;
      re = r;
      env *= partFall;
    }
  }
}

// The drum: a pitched thump falling fast ("dum"), or a burst of bright noise ("tek").
void AddDrum(Samples& out, double start, bool dum, double level, Rng& rng) {
  const std::size_t total = out.size();
  const auto first = static_cast<std::size_t>(start * kSampleRate);
  const auto count = static_cast<std::size_t>((dum ? 0.35 : 0.09) * kSampleRate);
  double phase = 0.0, low = 0.0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / kSampleRate;
    double v;
    if (dum) {
      phase += kTwoPi * (70.0 + 90.0 * std::exp(-t / 0.03)) / kSampleRate;
      v = std::exp(-t / 0.09) * std::sin(phase);
    } else {
      const double n = static_cast<double>(rng.Next()) / 2147483648.0 - 1.0;
      low += 0.5 * (n - low);
      v = 0.6 * std::exp(-t / 0.025) * (n - low);  // the noise above its own low band
    }
    const double tail = i + 64 > count ? static_cast<double>(count - i) / 64.0 : 1.0;
    out[(first + i) % total] += static_cast<float>(level * v * tail);
  }
}

struct Score {
  double bpm;
  int bars;
  int baseMidi;             // the lead's D
  std::vector<int> chords;  // scale degree of each bar's root, a cycle over the bars
  bool drums;
  std::uint32_t seed;
};

Samples Render(const Score& score) {
  const double beat = 60.0 / score.bpm;
  const double barSeconds = 4.0 * beat;
  Samples out(static_cast<std::size_t>(std::llround(score.bars * barSeconds * kSampleRate)));
  Rng rng{score.seed};
  const std::vector<double> lead = {1.0, 0.45, 0.3, 0.12, 0.08};
  const std::vector<double> bass = {1.0, 0.35, 0.1};
  const std::vector<double> drone = {1.0, 0.2};

  // Rhythms of one bar, in eighths: 1 starts a note, 0 rests or holds.
  const int rhythms[][8] = {{1, 0, 1, 1, 1, 0, 1, 0}, {1, 1, 1, 0, 1, 0, 0, 0}, {1, 0, 0, 1, 1, 1, 1, 0},
                            {1, 0, 1, 0, 1, 0, 1, 1}, {1, 1, 0, 1, 0, 1, 1, 0}, {1, 0, 0, 0, 1, 0, 1, 0}};
  int degree = 4;  // the lead starts on A, the fifth
  for (int bar = 0; bar < score.bars; ++bar) {
    const double at = bar * barSeconds;
    const int root = score.chords[static_cast<std::size_t>(bar) % score.chords.size()];
    const bool phraseEnd = bar % 4 == 3;
    // The lead: a walk over the scale, pulled back towards the chord, resting on the last bar
    // of each phrase on a long chord tone.
    const int* rhythm = rhythms[rng.Below(static_cast<int>(std::size(rhythms)))];
    for (int e = 0; e < 8; ++e) {
      if (!rhythm[e] || (phraseEnd && e > 0)) continue;
      int held = 1;
      while (e + held < 8 && !rhythm[e + held] && !(phraseEnd && e == 0)) ++held;
      if (phraseEnd) {
        degree = root + 7 * ((degree - root) / 7) + (rng.Below(2) ? 0 : 2);
        held = 7;
      } else {
        int stepBy = rng.Below(5) - 2;  // -2 .. +2
        if (degree > root + 9) stepBy = -std::abs(stepBy) - 1;
        if (degree < root + 1) stepBy = std::abs(stepBy) + 1;
        degree += stepBy;
      }
      const double length = held * beat / 2.0;
      AddNote(out, at + e * beat / 2.0, length + 0.15, Midi(Degree(degree, score.baseMidi)), 0.22,
              score.drums ? 0.18 : 0.35, lead);
    }
    // The bass: the root on beats one and three (and an octave answer on four in the run).
    const double bassNote = Midi(Degree(root, score.baseMidi - 24));
    AddNote(out, at, 2.0 * beat, bassNote, 0.3, 0.6, bass, 0.01);
    AddNote(out, at + 2.0 * beat, score.drums ? beat : 2.0 * beat, bassNote, 0.26, 0.5, bass, 0.01);
    if (score.drums) AddNote(out, at + 3.0 * beat, beat, bassNote * 2.0, 0.18, 0.3, bass, 0.01);
    // The drone: D and A under everything, breathing once a bar.
    if (!score.drums) {
      AddNote(out, at, barSeconds + 0.05, Midi(score.baseMidi - 12), 0.07, 3.0, drone, 0.4);
      AddNote(out, at, barSeconds + 0.05, Midi(score.baseMidi - 5), 0.05, 3.0, drone, 0.4);
    }
    // The drum: dum tek - tek dum - tek -, with a roll of teks closing each phrase.
    if (score.drums) {
      const int pattern[8] = {2, 1, 0, 1, 2, 0, 1, 0};
      for (int e = 0; e < 8; ++e) {
        if (pattern[e] == 2) AddDrum(out, at + e * beat / 2.0, true, 0.55, rng);
        if (pattern[e] == 1) AddDrum(out, at + e * beat / 2.0, false, 0.35, rng);
      }
      if (phraseEnd)
        for (int s = 0; s < 4; ++s) AddDrum(out, at + 3.0 * beat + s * beat / 4.0, false, 0.2 + 0.05 * s, rng);
    }
  }
  // Headroom: the theme peaks at 0.7 before the music's gain.
  float top = 0.0f;
  for (float v : out) top = std::max(top, std::fabs(v));
  if (top > 0.0f)
    for (float& v : out) v *= 0.7f / top;
  return out;
}

}  // namespace

Samples SynthesiseTheme(MusicTheme theme) {
  // Menu: 28 bars at 72 beats a minute (93 s), slow, over a drone. Run: 48 bars at 120 (96 s).
  // Roots are scale degrees: D, Eb, C (below), G, A.
  if (theme == MusicTheme::Menu) return Render({72.0, 28, 62, {0, 0, 1, 0, 3, 3, 1, 0, -1, 0, 4, 0}, false, 0x1D5A3u});
  return Render({120.0, 48, 62, {0, 1, 0, -1, 3, 1, 4, 0, 0, 3, 1, 0, 5, 4, 1, 0}, true, 0x9E3779B9u});
}

}  // namespace audio
