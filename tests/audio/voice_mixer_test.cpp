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
  void SetMusicTheme(audio::MusicTheme t) override { themes.push_back(t); }
  std::vector<audio::MusicTheme> themes;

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

namespace {

TEST_F(VoiceMixerTest, ACrashKeepsItsOwnVoiceThroughACoinInTheSameFrameAndTheSoundSwitch) {
  engine::AudioSource& pickups = Source("Pickup Sounds");
  const engine::AudioClipPtr crash = engine::MakeClip("death", 1.2f, engine::ClipMix::OwnVoice);
  const engine::AudioClipPtr coin = engine::MakeClip("coin", 0.3f);
  pickups.clip = crash;
  pickups.Play();
  pickups.clip = coin;  // the runner's body met a coin too before the frame ended
  pickups.Play();
  Frame();
  EXPECT_EQ(device.Heard(), (Heard{"coin", "death"}));
  pickups.Play();  // and another coin later on
  Frame();
  EXPECT_EQ(device.Heard(), (Heard{"coin", "death"}));

  e.audioSettings().sound = false;
  Frame();
  EXPECT_TRUE(device.Heard().empty()) << "the sound switch silences the crash's voice too";
  e.audioSettings().sound = true;
  Frame();
  EXPECT_EQ(device.Heard(), (Heard{"coin", "death"}));

  // Played last, it cuts what the source had, sounds once, and ends the source when it runs out.
  pickups.clip = crash;
  pickups.Play();
  Frame();
  EXPECT_EQ(device.Heard(), Heard{"death"});
  for (auto& [id, s] : device.voices) s.sounding = false;
  Frame();
  EXPECT_FALSE(pickups.isPlaying());
}

TEST_F(VoiceMixerTest, CoinsClimbThroughALineAndStartLowAgainAfterAPause) {
  engine::AudioSource& pickups = Source("Pickup Sounds");
  pickups.clip = engine::MakeClip("coin", 0.3f, engine::ClipMix::RisingLine);
  std::vector<std::string> started;
  auto take = [&](int framesLater) {
    for (int i = 0; i < framesLater; ++i) Frame();
    pickups.Play();
    Frame();
    started.push_back(device.voices.begin()->second.clip);
  };
  for (int i = 0; i < 14; ++i) take(6);  // a coin every tenth of a second
  take(30);                              // half a second on: a new line
  take(6);
  const std::vector<std::string> expected = {"coin 0",  "coin 1",  "coin 2", "coin 3", "coin 4",  "coin 5",
                                             "coin 6",  "coin 7",  "coin 8", "coin 9", "coin 10", "coin 11",
                                             "coin 11", "coin 11", "coin 0", "coin 1"};
  EXPECT_EQ(started, expected);
  // Each step is a clip of its own, higher than the one before.
  EXPECT_NE(audio::SynthesiseClip("coin 3"), audio::SynthesiseClip("coin 0"));
}

TEST_F(VoiceMixerTest, TheMusicFollowsTheRunner) {
  Frame();
  engine::GameObject& runner = e.CreateObject("DEFAULT BOY");
  runner.tag = "Player";
  Frame();
  Frame();
  runner.Destroy();
  Frame();
  Frame();
  EXPECT_EQ(device.themes,
            (std::vector<audio::MusicTheme>{audio::MusicTheme::Menu, audio::MusicTheme::Run, audio::MusicTheme::Menu}));
}

}  // namespace
