// synth_test.cpp: the clips made in code. Needs no sound device.
// Depends on: audio/synth.h, GoogleTest.
#include "audio/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// The names the content plays, and the plain names they also go by.
const char* const kClipNames[] = {"jump", "whoosh", "turn", "coin", "gold", "ankh chime", "ankh", "death", "click"};

float Peak(const audio::Samples& s) {
  float peak = 0.0f;
  for (float v : s) peak = std::max(peak, std::abs(v));
  return peak;
}

TEST(Synth, EveryClipIsShortAudibleAndInRange) {
  for (const char* name : kClipNames) {
    SCOPED_TRACE(name);
    audio::Samples s = audio::SynthesiseClip(name);
    ASSERT_FALSE(s.empty());
    EXPECT_LE(s.size(), static_cast<std::size_t>(2 * audio::kSampleRate));
    EXPECT_GT(Peak(s), 0.05f);
    EXPECT_LE(Peak(s), 1.0f);
    // Fades out: a clip that stops on a loud sample clicks.
    EXPECT_LT(std::abs(s.back()), 0.01f);
  }
}

TEST(Synth, ContentNamesGetTheirOwnSoundNotTheBlip) {
  audio::Samples blip = audio::SynthesiseClip("no such clip");
  EXPECT_FALSE(blip.empty());
  EXPECT_EQ(blip, audio::SynthesiseClip("another unknown"));
  for (const char* name : kClipNames) EXPECT_NE(audio::SynthesiseClip(name), blip) << name;
  EXPECT_EQ(audio::SynthesiseClip("whoosh"), audio::SynthesiseClip("turn"));
  EXPECT_EQ(audio::SynthesiseClip("coin"), audio::SynthesiseClip("gold"));
  EXPECT_EQ(audio::SynthesiseClip("ankh chime"), audio::SynthesiseClip("ankh"));
}

TEST(Synth, SameSamplesEveryTime) {
  for (const char* name : kClipNames) EXPECT_EQ(audio::SynthesiseClip(name), audio::SynthesiseClip(name)) << name;
  EXPECT_EQ(audio::SynthesiseMusicLoop(), audio::SynthesiseMusicLoop());
}

TEST(Synth, EachThemeRunsAMinuteAndAHalfAndJoinsWithoutAClick) {
  for (audio::MusicTheme theme : {audio::MusicTheme::Menu, audio::MusicTheme::Run}) {
    SCOPED_TRACE(static_cast<int>(theme));
    audio::Samples s = audio::SynthesiseTheme(theme);
    EXPECT_GE(s.size(), static_cast<std::size_t>(90 * audio::kSampleRate));
    EXPECT_LE(s.size(), static_cast<std::size_t>(120 * audio::kSampleRate));
    EXPECT_GT(Peak(s), 0.1f);
    EXPECT_LE(Peak(s), 1.0f);
    // The step from the last sample back to the first must look like its neighbours' steps.
    std::size_t n = s.size();
    float join = std::abs(s[0] - s[n - 1]);
    float around = std::max(std::abs(s[1] - s[0]), std::abs(s[n - 1] - s[n - 2]));
    EXPECT_LE(join, 2.0f * around + 1e-4f);
    // Its opening two seconds do not come back unchanged before the end.
    const std::size_t window = 2 * audio::kSampleRate;
    for (std::size_t lag = audio::kSampleRate; lag + window < n; lag += audio::kSampleRate / 10) {
      std::size_t same = 0;
      while (same < window && std::abs(s[same] - s[lag + same]) < 1e-4f) ++same;
      EXPECT_LT(same, window) << "repeats after " << lag << " samples";
    }
  }
}

TEST(Synth, PcmConversionScalesAndClamps) {
  std::vector<std::int16_t> pcm = audio::ToPcm16({0.0f, 1.0f, -1.0f, 0.5f, 3.0f, -3.0f});
  EXPECT_EQ(pcm, (std::vector<std::int16_t>{0, 32767, -32767, 16384, 32767, -32767}));
}

}  // namespace
