// voice_mixer_test.cpp: what the sound device is told after each frame, with a recorder in the
// device's place: restarts, the click across a level load, sources that go, a paused game,
// and the sound and music switches.
// Depends on: audio/voice_mixer.h, engine, GoogleTest.
#include "audio/voice_mixer.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/game_object.h"

namespace {

using VoiceId = audio::VoiceDevice::VoiceId;

// A device that only remembers: each voice's last clip, gain and whether it still sounds.
struct Recorder final : audio::VoiceDevice {
  struct State {
    std::string clip;
    int starts = 0;
    float gain = 1.0f;
    bool sounding = false;
  };
  std::map<VoiceId, State> voices;
  std::set<VoiceId> freed;
  VoiceId next = 1;
  bool music = true;

  VoiceId NewVoice() override {
    voices[next];
    return next++;
  }
  void FreeVoice(VoiceId v) override {
    voices.erase(v);
    freed.insert(v);
  }
  void Start(VoiceId v, const std::string& clip) override {
    State& s = voices.at(v);
    s.clip = clip;
    ++s.starts;
    s.sounding = true;
  }
  void Stop(VoiceId v) override { voices.at(v).sounding = false; }
  void SetGain(VoiceId v, float gain) override { voices.at(v).gain = gain; }
  void SetLoop(VoiceId, bool) override {}
  bool Sounding(VoiceId v) override { return voices.at(v).sounding; }
  void SetMusicPlaying(bool playing) override { music = playing; }

  // What is heard: the clips of voices sounding above silence.
  std::multiset<std::string> Heard() const {
    std::multiset<std::string> heard;
    for (const auto& [id, s] : voices)
      if (s.sounding && s.gain > 0.0f) heard.insert(s.clip);
    return heard;
  }
};

struct VoiceMixerTest : testing::Test {
  engine::Engine e;
  Recorder device;
  audio::VoiceMixer mixer;

  engine::AudioSource& Source(const char* object, bool persistent = false) {
    engine::GameObject& o = e.CreateObject(object);
    if (persistent) o.MarkPersistent();
    return o.AddComponent<engine::AudioSource>();
  }
  void Play(engine::AudioSource& s, const char* clip) {
    s.clip = engine::MakeClip(clip);
    s.Play();
  }
  void Frame() {
    e.Frame(1.0 / 60.0);
    mixer.Update(e, device);
  }
  using Heard = std::multiset<std::string>;
};

TEST_F(VoiceMixerTest, PlayRestartsFromTheStartCuttingOffWhatWasPlaying) {
  engine::AudioSource& moves = Source("Runner");
  Play(moves, "jump");
  Frame();
  EXPECT_EQ(device.Heard(), Heard{"jump"});
  Frame();
  EXPECT_EQ(device.voices.begin()->second.starts, 1) << "a source that goes on is not restarted";
  Play(moves, "whoosh");
  Frame();
  EXPECT_EQ(device.Heard(), Heard{"whoosh"});
  Play(moves, "whoosh");  // the same clip again: from the start
  Frame();
  EXPECT_EQ(device.voices.begin()->second.starts, 3);
  EXPECT_EQ(device.voices.size(), 1u);

  // Running out on the device ends the engine's source; Stop() silences the device.
  device.voices.begin()->second.sounding = false;
  Frame();
  EXPECT_FALSE(moves.isPlaying());
  Play(moves, "coin");
  Frame();
  moves.Stop();
  Frame();
  EXPECT_TRUE(device.Heard().empty());
}

TEST_F(VoiceMixerTest, AClickThatLoadsALevelIsHeardAndTheOldLevelsSourcesStop) {
  e.RegisterLevel("Next", [](engine::Engine& engine) { engine.CreateObject("Quiet"); });
  engine::AudioSource& clicks = Source("Audio Manager", true);
  engine::AudioSource& death = Source("Runner");
  Play(death, "death");
  Frame();
  // The button's handler plays the click and asks for the level in the same frame.
  Play(clicks, "click");
  e.LoadLevel("Next");
  Frame();
  EXPECT_EQ(e.LevelName(), "Next");
  EXPECT_EQ(device.Heard(), Heard{"click"});
  EXPECT_EQ(device.freed.size(), 1u);
  EXPECT_EQ(mixer.voiceCount(), 1u);
}

TEST_F(VoiceMixerTest, DestroyedAndHiddenSourcesFallSilentAndAShownOneDoesNotReplay) {
  engine::AudioSource& gone = Source("Gone");
  engine::AudioSource& hidden = Source("Hidden");
  Play(gone, "coin");
  Play(hidden, "death");
  Frame();
  EXPECT_EQ(device.Heard(), (Heard{"coin", "death"}));
  gone.gameObject().Destroy();
  hidden.gameObject().SetActive(false);
  Frame();
  EXPECT_TRUE(device.Heard().empty());
  EXPECT_EQ(device.freed.size(), 2u);
  hidden.gameObject().SetActive(true);
  Frame();
  Frame();
  EXPECT_TRUE(device.Heard().empty()) << "the cut clip must not come back when its object is shown";
  // A source made and played in the same frame is heard; one met already played out is not.
  Play(Source("New"), "ankh chime");
  Frame();
  EXPECT_EQ(device.Heard(), Heard{"ankh chime"});
}

TEST_F(VoiceMixerTest, APausedGameKeepsSounding) {
  engine::AudioSource& moves = Source("Runner");
  Play(moves, "death");
  Frame();
  e.SetTimeScale(0.0f);
  for (int i = 0; i < 30; ++i) Frame();
  EXPECT_EQ(device.Heard(), Heard{"death"});
  EXPECT_TRUE(moves.isPlaying());
  EXPECT_EQ(device.voices.begin()->second.starts, 1);
}

TEST_F(VoiceMixerTest, TheSwitchesSilenceEffectsAndMusicInTheSameUpdate) {
  engine::AudioSource& loop = Source("Torch");
  loop.loop = true;
  loop.volume = 0.5f;
  Play(loop, "whoosh");
  Frame();
  EXPECT_FLOAT_EQ(device.voices.begin()->second.gain, 0.5f);

  e.audioSettings().sound = false;
  mixer.Update(e, device);  // no frame between: the toggle's own update
  EXPECT_TRUE(device.Heard().empty());
  EXPECT_TRUE(device.music);
  // New effects start silent too; the sources go on, so switching back is heard at once.
  engine::AudioSource& coin = Source("Coin");
  Play(coin, "coin");
  Frame();
  EXPECT_TRUE(device.Heard().empty());
  EXPECT_TRUE(coin.isPlaying());

  e.audioSettings().music = false;
  mixer.Update(e, device);
  EXPECT_FALSE(device.music);
  e.audioSettings() = {true, true};
  mixer.Update(e, device);
  EXPECT_TRUE(device.music);
  EXPECT_EQ(device.Heard(), (Heard{"coin", "whoosh"}));
  EXPECT_FLOAT_EQ(device.voices.begin()->second.gain, 0.5f);
}

}  // namespace
