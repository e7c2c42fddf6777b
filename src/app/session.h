// session.h: a headless session: the game's levels at a fixed frame time (60 frames a second
// unless the options or a replay say otherwise), driven by the autopilot, a replay or nobody,
// watched for the one-line summary printed at the end.
// Depends on: engine, content, options.h, input_script.h, autopilot.h.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/challenge_recorder.h"
#include "app/input_script.h"
#include "app/options.h"
#include "engine/engine.h"

namespace app {

class Autopilot;
struct AudioRecording;

struct Summary {
  std::uint64_t frames = 0;
  double seconds = 0.0;
  float score = 0.0f;  // of the last run (the one going on, if any)
  float bestScore = 0.0f;
  std::int32_t gold = 0;
  std::int32_t keys = 0;
  int runsEnded = 0;
  int continues = 0;
  int runsEndedOnObstacles = 0;
  std::size_t liveObjects = 0;
  std::size_t peakLiveObjects = 0;
  // Each ended run's length: seconds of running from the run's start to its game over (a
  // continue carries the run on, so its later game overs count from the same start).
  std::vector<double> runSeconds;
  // Each game over's stretch: seconds of running since its run's start or the continue before
  // it; and, of those, the ones that began with a continue, in order.
  std::vector<double> stretchSeconds;
  std::vector<double> afterContinueSeconds;
  // Rows of obstacles reached while running, once for each kind a row holds.
  struct Encounters {
    int pillar = 0, barrier = 0, beam = 0;
  } encounters;
  // The full-screen adverts that came up on the screen, by kind.
  struct Adverts {
    int interstitial = 0, rewarded = 0;
  } adverts;
  // Seconds of running in all (not in the menu, on a game-over panel or paused).
  double runningSeconds = 0.0;
  // Missions done in this session, and the gold they paid into the store (part of `gold`).
  int missionsDone = 0;
  std::int64_t missionGold = 0;
  std::string savePath;
  // The challenge of the last run followed (the one going on, if any): its code, empty when none.
  std::string challenge;
  // false: the last save or best-scores write failed (or is held back), so what is on disk is
  // not what the session holds
  bool saved = true;
  bool folderInUse = false;  // another game held the data folder: this session kept nothing there
  // One line of JSON whatever the path holds; a score that is not a number reads as null.
  std::string ToJson() const;
};

// Follows the run: each rising edge of the runner's game over ends a run, each fall on the
// same runner is a continue.
class RunWatcher {
 public:
  void Observe(engine::Engine& engine);
  void Fill(Summary& summary, engine::Engine& engine) const;
  int runsEnded() const { return runsEnded_; }

 private:
  const void* runner_ = nullptr;
  std::uint32_t runnerSlot_ = 0, runnerGeneration_ = 0;
  bool over_ = false;
  float lastScore_ = 0.0f, bestScore_ = 0.0f, currentScore_ = 0.0f;
  int runsEnded_ = 0, continues_ = 0, onObstacles_ = 0;
  std::size_t peak_ = 0;
  double runClock_ = 0.0;
  double stretchFrom_ = 0.0;  // the run clock at the run's start or its last continue
  bool continued_ = false;    // the stretch going on began with a continue
  double running_ = 0.0;      // every run's running, in game time
  std::vector<double> runSeconds_, stretchSeconds_, afterContinueSeconds_;
  // The course's counts are its level's: each new course starts from none.
  std::uint32_t courseSlot_ = 0, courseGeneration_ = 0;
  Summary::Encounters courseCounted_, encounters_;
  void CountEncounters(engine::Engine& engine);
};

class Session {
 public:
  static constexpr double kFrameSeconds = kDefaultFrameSeconds;

  // `dataDirectory` must exist; `seed` decides the run. With `folderInUse` (another game holds
  // the folder, data_folder.h) the session says so on standard error and plays from what the
  // folder holds, saving nothing into it.
  Session(const Options& options, std::string dataDirectory, std::uint64_t seed, bool folderInUse = false);
  ~Session();

  // Plays `recording` back instead of driving the game.
  void UseReplay(Recording recording);
  // Start(), the session's seconds of Step(), then Finish().
  Summary Run();
  // Builds the levels and opens the first; then Step() runs frames and Finish() sums up.
  void Start();
  Summary Finish();
  // Keeps the session's input events for Recorded(). Without it none are kept, so a long
  // session's memory does not grow with its play.
  void KeepRecording() { keepRecording_ = true; }
  // What a recording of this session holds (after Run); its events only with KeepRecording().
  Recording Recorded() const;
  engine::Engine& engine() { return *engine_; }
  // The time of each frame Step() runs: the options' or the replay's.
  double FrameSeconds() const { return options_.frameSeconds; }
  // One fixed frame: the driver's input, the frame, the watcher (and the mix, when recording
  // it), the run followed for its challenge.
  void Step();
  // One frame of the `seconds` a host's clock measured, the host's own input already given:
  // the frame, and the run followed for its challenge.
  void Frame(double seconds);
  // What SHARE on the game-over panel does with the run's challenge code; set before Start().
  // Unless a host says otherwise it prints "challenge: CODE" on standard output.
  std::function<void(const std::string& code)> onShare;
  // The mix of the frames run so far as a WAV file, with a cue at each clip start and each game
  // over (options' recordAudioPath; false without it or when the file cannot be written).
  bool WriteAudio(const std::string& path) const;
  // That mix as it stands (empty when not recording).
  std::vector<float> Mix() const;

 private:
  Options options_;
  std::string dataDirectory_;
  std::uint64_t seed_;
  bool folderInUse_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<Autopilot> bot_;
  std::unique_ptr<AudioRecording> audio_;
  RunWatcher watcher_;
  bool keepRecording_ = false;
  ChallengeRecorder challenges_;
  std::vector<InputEvent> recorded_;
  std::vector<InputEvent> replay_;
  std::size_t replayAt_ = 0;
  std::optional<std::vector<std::uint8_t>> startingSave_;
  std::uint64_t frame_ = 0;

  void AfterFrame();
};

// The fresh temporary data directory of a headless run.
std::string MakeTemporaryDataDirectory();

}  // namespace app
