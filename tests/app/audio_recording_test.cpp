// The session's recorded mix: a WAV file a player's tools open, as long as the session, with a
// cue at each game over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/session.h"
#include "audio/synth.h"
#include "common/temp_directory.h"

namespace apptest {
namespace {

std::uint32_t At32(const std::vector<unsigned char>& f, std::size_t p) {
  return f[p] | f[p + 1] << 8 | f[p + 2] << 16 | static_cast<std::uint32_t>(f[p + 3]) << 24;
}

// A chunk's offset after the RIFF header, or 0 when the file has none.
std::size_t Chunk(const std::vector<unsigned char>& f, const char* tag) {
  for (std::size_t p = 12; p + 8 <= f.size(); p += 8 + At32(f, p + 4) + (At32(f, p + 4) % 2))
    if (!std::memcmp(&f[p], tag, 4)) return p;
  return 0;
}

TEST(AudioRecording, TheMixIsAFloatWavAsLongAsTheSessionWithItsGameOversMarked) {
  const ankhtest::TempDirectory dir("ankh-audio");
  app::Options options;
  options.headless = true;
  // The jumper stays aloft until the first gateway ends its run, about half a minute in, on
  // every course; after that it tries again and loses again.
  options.bot = app::BotSkill::Jumper;
  options.seconds = 120.0;
  options.recordAudioPath = dir.path() + "/mix.wav";
  app::Session session(options, dir.path(), 3);
  const app::Summary summary = session.Run();
  ASSERT_GT(summary.runsEnded, 0) << "the jumper should lose a run in two minutes";
  ASSERT_TRUE(session.WriteAudio(options.recordAudioPath));

  std::ifstream in(options.recordAudioPath, std::ios::binary);
  const std::vector<unsigned char> f((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_GT(f.size(), 44u);
  EXPECT_EQ(std::string(f.begin(), f.begin() + 4), "RIFF");
  EXPECT_EQ(At32(f, 4), f.size() - 8);
  EXPECT_EQ(std::string(f.begin() + 8, f.begin() + 12), "WAVE");
  const std::size_t fmt = Chunk(f, "fmt ");
  ASSERT_NE(fmt, 0u);
  EXPECT_EQ(f[fmt + 8], 3);   // IEEE float
  EXPECT_EQ(f[fmt + 10], 1);  // mono
  EXPECT_EQ(At32(f, fmt + 12), 44100u);
  const std::size_t data = Chunk(f, "data");
  ASSERT_NE(data, 0u);
  // 7200 frames of 735 samples: the mix keeps the session's time to the sample.
  EXPECT_EQ(At32(f, data + 4), 120u * 44100u * 4u);
  EXPECT_EQ(data + 8 + At32(f, data + 4), f.size());

  // One cue labelled "game over" for each run the summary counts as ended.
  const std::size_t list = Chunk(f, "LIST");
  ASSERT_NE(list, 0u);
  const std::string labels(f.begin() + static_cast<std::ptrdiff_t>(list),
                           f.begin() + static_cast<std::ptrdiff_t>(data));
  int overs = 0;
  for (std::size_t p = labels.find("game over"); p != std::string::npos; p = labels.find("game over", p + 1)) ++overs;
  EXPECT_EQ(overs, summary.runsEnded);
}

TEST(AudioRecording, NothingToWriteWithoutAskingForIt) {
  const ankhtest::TempDirectory dir("ankh-audio");
  app::Options options;
  options.headless = true;
  options.seconds = 1.0;
  app::Session session(options, dir.path(), 3);
  session.Run();
  EXPECT_FALSE(session.WriteAudio(dir.path() + "/mix.wav"));
}

}  // namespace
}  // namespace apptest

namespace apptest {
namespace {

// The settings panel's switches, heard in the mix: the same play with effects only and with
// music only adds up to the whole mix, each part is heard, and both off is silence.
audio::Samples MixOf(bool sound, bool music) {
  const ankhtest::TempDirectory dir("ankh-audio");
  app::Options options;
  options.headless = true;
  options.bot = app::BotSkill::Human;  // clicks Play, then jumps, swerves and takes coins
  options.recordAudioPath = dir.path() + "/mix.wav";
  app::Session session(options, dir.path(), 3);
  session.Start();
  session.engine().audioSettings() = {sound, music};
  for (int i = 0; i < 900; ++i) session.Step();
  return session.Mix();
}

float Peak(const audio::Samples& s) {
  float peak = 0.0f;
  for (float v : s) peak = std::max(peak, std::abs(v));
  return peak;
}

TEST(AudioRecording, TheSoundAndMusicSwitchesSilenceWhatTheySay) {
  const audio::Samples all = MixOf(true, true), effects = MixOf(true, false), music = MixOf(false, true);
  EXPECT_GT(Peak(effects), 0.05f);
  EXPECT_GT(Peak(music), 0.05f);
  EXPECT_EQ(Peak(MixOf(false, false)), 0.0f);
  ASSERT_EQ(all.size(), effects.size());
  ASSERT_EQ(all.size(), music.size());
  float apart = 0.0f;
  for (std::size_t i = 0; i < all.size(); ++i) apart = std::max(apart, std::abs(all[i] - effects[i] - music[i]));
  EXPECT_LT(apart, 1e-5f) << "music off takes the music away and nothing else; sound off likewise";
}

}  // namespace
}  // namespace apptest
