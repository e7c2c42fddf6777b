// audio_figures.cpp: figures of the game's sound, read from a mix that `ankh-runner --headless
// --record-audio FILE.wav` wrote (its cues say where each clip and each game over began):
//
//   ankh-audio-figures FILE.wav      game overs without their crash sound, the crash's and the
//                                    coin's loudness after a 500 Hz high-pass (a phone speaker,
//                                    roughly), the mix's peak
//   ankh-audio-figures --themes      how long each theme plays before it repeats: a session of
//                                    the menu alone, and one of autopilot runs with the effects
//                                    switched off, each mixed by the game's own voice mixer
// Depends on: audio (synth, mix device, voice mixer), app (session, options).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/session.h"
#include "audio/mix_device.h"
#include "audio/synth.h"
#include "audio/voice_mixer.h"

namespace {

using audio::Samples;

struct Wav {
  Samples samples;
  std::vector<audio::MixDevice::Cue> cues;
};

std::uint32_t Read32(const unsigned char* p) {
  return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

bool ReadWav(const std::string& path, Wav& wav) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> f((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (f.size() < 12 || std::memcmp(f.data(), "RIFF", 4) || std::memcmp(f.data() + 8, "WAVE", 4)) return false;
  std::map<std::uint32_t, std::uint32_t> at;  // cue id -> sample
  std::map<std::uint32_t, std::string> label;
  for (std::size_t p = 12; p + 8 <= f.size();) {
    const unsigned char* c = f.data() + p;
    const std::uint32_t size = Read32(c + 4);
    if (p + 8 + size > f.size()) return false;
    if (!std::memcmp(c, "data", 4)) {
      wav.samples.resize(size / 4);
      std::memcpy(wav.samples.data(), c + 8, wav.samples.size() * 4);
    } else if (!std::memcmp(c, "cue ", 4)) {
      for (std::uint32_t i = 0; i < Read32(c + 8); ++i) at[Read32(c + 12 + 24 * i)] = Read32(c + 12 + 24 * i + 4);
    } else if (!std::memcmp(c, "LIST", 4) && !std::memcmp(c + 8, "adtl", 4)) {
      for (std::size_t q = 12; q + 8 <= size + 8;) {
        const unsigned char* l = c + q;
        const std::uint32_t n = Read32(l + 4);
        label[Read32(l + 8)] = reinterpret_cast<const char*>(l + 12);
        q += 8 + n + (n % 2);
      }
    }
    p += 8 + size + (size % 2);
  }
  for (const auto& [id, sample] : at) wav.cues.push_back({sample, label[id]});
  return true;
}

// A second-order Butterworth high-pass at 500 Hz.
Samples HighPass(const Samples& x) {
  const double w = std::tan(3.14159265358979 * 500.0 / audio::kSampleRate), q = std::sqrt(2.0);
  const double n = 1.0 / (1.0 + q * w + w * w);
  const double b0 = n, b1 = -2.0 * n, b2 = n, a1 = 2.0 * (w * w - 1.0) * n, a2 = (1.0 - q * w + w * w) * n;
  Samples y(x.size());
  double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    const double v = b0 * x[i] + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
    x2 = x1, x1 = x[i], y2 = y1, y1 = v;
    y[i] = static_cast<float>(v);
  }
  return y;
}

double Db(double v) { return 20.0 * std::log10(std::max(v, 1e-12)); }

double Median(std::vector<double> v) {
  if (v.empty()) return NAN;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

double Rms(const Samples& x, std::size_t from, std::size_t length) {
  double sum = 0;
  const std::size_t to = std::min(x.size(), from + length);
  for (std::size_t i = from; i < to; ++i) sum += static_cast<double>(x[i]) * x[i];
  return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

int Figures(const std::string& path) {
  Wav wav;
  if (!ReadWav(path, wav)) {
    std::fprintf(stderr, "ankh-audio-figures: %s is not a recorded mix\n", path.c_str());
    return 1;
  }
  const Samples& mix = wav.samples;
  // A game over is heard when the crash clip is in the mix from that frame on, at no less than
  // half its level: its share of the mix, by projection, two frames either side.
  const Samples death = audio::SynthesiseClip("death");
  double deathEnergy = 0;
  for (float s : death) deathEnergy += static_cast<double>(s) * s;
  const long slack = audio::kSampleRate / 30;
  int overs = 0, silent = 0;
  for (const auto& cue : wav.cues) {
    if (cue.label != "game over") continue;
    ++overs;
    double best = 0;
    for (long o = -slack; o <= slack; ++o) {
      const long from = static_cast<long>(cue.sample) + o;
      if (from < 0 || from + static_cast<long>(death.size()) > static_cast<long>(mix.size())) continue;
      double dot = 0;
      for (std::size_t i = 0; i < death.size(); ++i) dot += static_cast<double>(mix[from + i]) * death[i];
      best = std::max(best, dot / deathEnergy);
    }
    if (best < 0.5) ++silent;
  }

  const Samples high = HighPass(mix);
  std::vector<double> crash, coin, crashWide, coinWide;
  const std::size_t coinLength = audio::SynthesiseClip("coin").size();
  for (const auto& cue : wav.cues) {
    if (cue.label == "death") {
      crash.push_back(Db(Rms(high, cue.sample, death.size())));
      crashWide.push_back(Db(Rms(mix, cue.sample, death.size())));
    }
    if (StartsWith(cue.label, "coin")) {
      coin.push_back(Db(Rms(high, cue.sample, coinLength)));
      coinWide.push_back(Db(Rms(mix, cue.sample, coinLength)));
    }
  }
  float peak = 0;
  for (float s : mix) peak = std::max(peak, std::fabs(s));
  int over = 0;
  for (float s : mix) over += std::fabs(s) > 0.891f;  // -1 dBFS

  std::printf("seconds %.1f\n", static_cast<double>(mix.size()) / audio::kSampleRate);
  std::printf("game overs %d, without their crash sound %d\n", overs, silent);
  std::printf("after a 500 Hz high-pass, median RMS: crash %.1f dB (%zu), coin %.1f dB (%zu), crash - coin %.1f dB\n",
              Median(crash), crash.size(), Median(coin), coin.size(), Median(crash) - Median(coin));
  std::printf("full band, median RMS: crash %.1f dB, coin %.1f dB\n", Median(crashWide), Median(coinWide));
  std::printf("peak %.2f dBFS, samples over -1 dBFS %d\n", Db(peak), over);
  return 0;
}

// The shortest lag from which the mix runs on as it began: the first `window` seconds after
// `from` come back sample for sample (to float rounding) that much later.
double RepeatSeconds(const Samples& x, double fromSeconds) {
  const std::size_t from = static_cast<std::size_t>(fromSeconds * audio::kSampleRate);
  const std::size_t window = audio::kSampleRate * 2;
  if (Rms(x, from, window) < 1e-3) return 0.0;  // silence: no music to measure
  for (std::size_t lag = audio::kSampleRate; from + lag + window <= x.size(); ++lag) {
    std::size_t i = 0;
    while (i < window && std::fabs(x[from + i] - x[from + lag + i]) < 1e-4f) ++i;
    if (i == window) return static_cast<double>(lag) / audio::kSampleRate;
  }
  return -1.0;  // does not repeat within the recording
}

Samples MusicOfSession(app::BotSkill bot, double seconds) {
  app::Options options;
  options.headless = true;
  options.bot = bot;
  options.seconds = seconds;
  options.recordAudioPath = "-";
  app::Session session(options, app::MakeTemporaryDataDirectory(), 7);
  session.Start();
  session.engine().audioSettings().sound = false;  // the music alone
  const auto frames = static_cast<std::uint64_t>(seconds / options.frameSeconds);
  for (std::uint64_t i = 0; i < frames; ++i) session.Step();
  return session.Mix();
}

int Themes() {
  const double seconds = 400.0;
  // The menu from the first second; the run theme once the autopilot is well into its runs.
  const Samples menuMix = MusicOfSession(app::BotSkill::None, seconds);
  const Samples runMix = MusicOfSession(app::BotSkill::Perfect, seconds);
  const double menu = RepeatSeconds(menuMix, 1.0), run = RepeatSeconds(runMix, 30.0);
  std::printf("menu theme repeats after %.2f s, run theme after %.2f s (0: silent, -1: not within %.0f s)\n", menu, run,
              seconds);
  std::printf("the music alone, RMS: menu %.1f dB, run %.1f dB\n", Db(Rms(menuMix, 0, menuMix.size())),
              Db(Rms(runMix, 0, runMix.size())));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::string(argv[1]) == "--themes") return Themes();
  const char* usage = "usage: ankh-audio-figures FILE.wav | --themes\n";
  if (argc == 2 && std::string(argv[1]) == "--help") {
    std::printf("%s", usage);
    return 0;
  }
  if (argc != 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "%s", usage);
    return 2;
  }
  return Figures(argv[1]);
}
