// session.cpp: the headless session, its run watcher and its one-line summary (session.h).
// Depends on: session.h, autopilot.h, host_frame.h (headless play's frames), content (the
// levels), game (the store, the runner, the gameplay controller), the obstacle course's
// encounters, the house adverts' counts, nlohmann-json (the summary).
#include "app/session.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "app/autopilot.h"
#include "app/host_frame.h"
#include "audio/mix_device.h"
#include "audio/voice_mixer.h"
#include "content/levels.h"
#include "content/obstacle_course.h"
#include "engine/local_ad_service.h"
#include "game/data/best_scores.h"
#include "game/data/data_management.h"
#include "game/data/missions.h"
#include "game/data/save_file.h"
#include "game/flow/gameplay_controller.h"
#include "game/runner/swipes.h"

namespace app {
namespace {

// Nine significant digits, as the summary has always shown its figures: as many as a float
// needs to read back the same, and no more (12.3000002, not 12.300000190734863).
double Shown(double v) {
  // The longest text "%.9g" can give a double, sign and exponent included, is under 20 characters,
  // so 32 leaves room. Reading it back gives the double nearest to those nine digits, which the
  // JSON writer then prints in its short form.
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", v);
  return std::strtod(text, nullptr);
}

}  // namespace

// The game's own voice mixer driving a software device in place of the sound card.
struct AudioRecording {
  audio::VoiceMixer mixer;
  audio::MixDevice device;
};

// Keys print in the order they are assigned here, since ordered_json keeps insertion order. A dump
// indent of -1 puts the whole summary on one line.
std::string Summary::ToJson() const {
  nlohmann::ordered_json j;
  j["frames"] = frames;
  j["seconds"] = Shown(seconds);
  j["score"] = Shown(score);
  j["bestScore"] = Shown(bestScore);
  j["gold"] = gold;
  j["keys"] = keys;
  j["runsEnded"] = runsEnded;
  j["runsEndedOnObstacles"] = runsEndedOnObstacles;
  j["continues"] = continues;
  j["liveObjects"] = liveObjects;
  j["peakLiveObjects"] = peakLiveObjects;
  nlohmann::ordered_json runs = nlohmann::ordered_json::array();
  for (double r : runSeconds) runs.push_back(Shown(r));
  j["runSeconds"] = runs;
  // The pairs carry pointers so that neither list is copied into the braced list.
  for (const auto& [name, list] : {std::make_pair("stretchSeconds", &stretchSeconds),
                                   std::make_pair("afterContinueSeconds", &afterContinueSeconds)}) {
    nlohmann::ordered_json shown = nlohmann::ordered_json::array();
    for (double r : *list) shown.push_back(Shown(r));
    j[name] = shown;
  }
  // A braced list whose items are all pairs beginning with a string becomes a JSON object, not an
  // array of arrays.
  j["encounters"] = {{"pillar", encounters.pillar}, {"barrier", encounters.barrier}, {"beam", encounters.beam}};
  j["adverts"] = {{"interstitial", adverts.interstitial}, {"rewarded", adverts.rewarded}};
  j["runningSeconds"] = Shown(runningSeconds);
  j["missionsDone"] = missionsDone;
  j["missionGold"] = missionGold;
  j["savePath"] = savePath;
  j["saved"] = saved;
  j["folderInUse"] = folderInUse;
  j["challenge"] = challenge;
  // A path is bytes, not always UTF-8: a byte that is not stands as U+FFFD rather than throwing.
  return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// A course's counts are running totals, so only the rise since the last look is added. If pillars
// read 3 and then 5, the second look adds 2; a new course that reads 1 adds 1, on top of what
// earlier courses gave.
void RunWatcher::CountEncounters(engine::Engine&) {
  const content::ObstacleCourse* course = content::ObstacleCourse::instance.get();
  if (!course) return;
  // Slot and generation together identify the course. A different one starts from a zero baseline,
  // so whatever it counted before this first look is still added.
  if (course->HandleSlot() != courseSlot_ || course->HandleGeneration() != courseGeneration_) {
    courseSlot_ = course->HandleSlot();
    courseGeneration_ = course->HandleGeneration();
    courseCounted_ = {};
  }
  const content::ObstacleCourse::Encounters& now = course->encounters();
  encounters_.pillar += now.pillar - courseCounted_.pillar;
  encounters_.barrier += now.barrier - courseCounted_.barrier;
  encounters_.beam += now.beam - courseCounted_.beam;
  courseCounted_ = {now.pillar, now.barrier, now.beam};
}

// Compares the runner's game-over flag with the one kept from the previous call, so it has to run
// once after each engine frame: an end and a continue that both fell between two calls would go
// unnoticed.
void RunWatcher::Observe(engine::Engine& engine) {
  peak_ = std::max(peak_, engine.objects().size());
  CountEncounters(engine);
  game::Swipes* runner = game::Swipes::instance.get();
  // Forgetting the runner makes the next one count as new. A run left before its game over adds
  // nothing to the run lists or the last score.
  if (!runner) {
    runner_ = nullptr;
    over_ = false;
    return;
  }
  if (game::GameplayController::instance) currentScore_ = game::GameplayController::instance->score;
  // The address alone is not enough, because a new runner can be allocated where a destroyed one
  // was.
  const bool sameRunner =
      runner_ == runner && runnerSlot_ == runner->HandleSlot() && runnerGeneration_ == runner->HandleGeneration();
  // The clock starts at zero and this frame's time is not added. Taking over the present flag
  // keeps a runner first seen already over from being counted as a run that ended just now.
  if (!sameRunner) {
    runner_ = runner;
    runnerSlot_ = runner->HandleSlot();
    runnerGeneration_ = runner->HandleGeneration();
    over_ = runner->isGameover;
    runClock_ = 0.0;
    stretchFrom_ = 0.0;
    continued_ = false;
    return;
  }
  if (!runner->isGameover) {
    // The clock stands still while the game is over. The total on the next line is weighted by the
    // time scale: at 0.5 it gains half of what the clock gains, at 0 nothing.
    runClock_ += engine.FrameDeltaTime();
    running_ += engine.FrameDeltaTime() * engine.TimeScale();
  }
  // Counts the change to game over, not the state, so a panel left up for many frames is one end.
  // A run that ends at 20 s, is continued and ends again at 32 s counts as two ends: runSeconds
  // gets 20 and 32, stretchSeconds 20 and 12, afterContinueSeconds 12.
  if (!over_ && runner->isGameover) {
    ++runsEnded_;
    // The contact handler puts the runner into its stumble before the game over; that is how an
    // obstacle's ending is told from any other.
    if (!runner->isRunAnim) ++onObstacles_;
    runSeconds_.push_back(runClock_);
    stretchSeconds_.push_back(runClock_ - stretchFrom_);
    if (continued_) afterContinueSeconds_.push_back(runClock_ - stretchFrom_);
    lastScore_ = currentScore_;
    bestScore_ = std::max(bestScore_, currentScore_);
  } else if (over_ && !runner->isGameover) {
    ++continues_;
    stretchFrom_ = runClock_;
    continued_ = true;
  }
  over_ = runner->isGameover;
}

void RunWatcher::Fill(Summary& s, engine::Engine& engine) const {
  // A run still going reports its score so far; otherwise the score is that of the last run that
  // ended. The best score takes in the unfinished run too.
  s.score = runner_ && !over_ ? currentScore_ : lastScore_;
  s.bestScore = std::max(bestScore_, s.score);
  s.runsEnded = runsEnded_;
  s.runsEndedOnObstacles = onObstacles_;
  s.continues = continues_;
  s.liveObjects = engine.objects().size();
  // Objects may have been created since the last observed frame, so the peak is never reported
  // below the present count.
  s.peakLiveObjects = std::max(peak_, s.liveObjects);
  s.runSeconds = runSeconds_;
  s.stretchSeconds = stretchSeconds_;
  s.afterContinueSeconds = afterContinueSeconds_;
  s.encounters = encounters_;
  if (const auto* house = dynamic_cast<const engine::LocalAdService*>(&engine.ads()))
    s.adverts = {house->shown().interstitial, house->shown().rewarded};
  s.runningSeconds = running_;
  if (const game::Missions* missions = game::Missions::instance.get()) {
    s.missionsDone = missions->doneThisSession();
    s.missionGold = missions->paid();
  }
  if (game::DataManagement* store = game::DataManagement::instance.get()) {
    s.gold = store->coinScore;
    s.keys = store->ankhKey;
    s.savePath = store->SavePath();
    s.saved = store->ProgressSaved();
  }
  // The store's answer is assigned first and these can only turn it to false, so they must stay
  // after it.
  if (const game::BestScores* kept = game::BestScores::instance.get()) s.saved = s.saved && kept->saved();
  if (const game::Missions* missions = game::Missions::instance.get()) s.saved = s.saved && missions->saved();
}

std::string MakeTemporaryDataDirectory() {
  const char* tmp = std::getenv("TMPDIR");
  // A TMPDIR that is unset or not an absolute path falls back to /tmp.
  std::string pattern = std::string(tmp && tmp[0] == '/' ? tmp : "/tmp") + "/ankh-runner-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  // mkdtemp writes the chosen name over the six X's, hence the writable, null-terminated copy. An
  // empty result means that no folder was made.
  if (!::mkdtemp(buffer.data())) return {};
  return buffer.data();
}

Session::Session(const Options& options, std::string dataDirectory, std::uint64_t seed, bool folderInUse)
    : options_(options), dataDirectory_(std::move(dataDirectory)), seed_(seed), folderInUse_(folderInUse) {
  // Read before play can change the file, so that a recording carries the save it began with. The
  // parameter has been moved from by now; only the member holds the path.
  startingSave_ = game::ReadWholeFile(dataDirectory_ + "/DataManagement.data", game::DataManagement::kMaxSaveBytes);
  if (folderInUse_)
    std::fprintf(stderr,
                 "ankh-runner: the data folder %s is in use by another game: playing on without saving anything\n",
                 game::OneLine(dataDirectory_).c_str());
}

Session::~Session() = default;

// Must come before Start, which takes the seed, the bot choice and the data folder from what is
// set here. With the bot off, the recorded events are the input Step applies.
void Session::UseReplay(Recording recording) {
  seed_ = recording.seed;
  options_.seconds = recording.seconds;
  options_.frameSeconds = recording.frameSeconds;
  options_.bot = BotSkill::None;
  if (recording.startingSave) {
    game::SaveFile file(dataDirectory_ + "/DataManagement.data");
    file.Write(recording.startingSave->data(), recording.startingSave->size());
  }
  startingSave_ = recording.startingSave;
  replay_ = std::move(recording.events);
  replayAt_ = 0;
}

void Session::Step() {
  // Replay events must be in frame order, because the cursor stops at the first one for another
  // frame. With events at frames 3, 3 and 7, frame 3 takes two and the third waits for frame 7.
  std::vector<InputEvent> events;
  while (replayAt_ < replay_.size() && replay_[replayAt_].frame == frame_) events.push_back(replay_[replayAt_++]);
  // The bot adds to the same list, so its events are applied and recorded just as replayed ones
  // are, and all of them before the engine's frame.
  if (bot_) bot_->Decide(*engine_, frame_, events);
  for (const InputEvent& e : events) {
    Apply(*engine_, e);
    if (keepRecording_) recorded_.push_back(e);
  }
  engine_->Frame(options_.frameSeconds);
  // The count is kept from before the watcher looks, so that a rise shows a run ended in this very
  // frame. The audio mark is then set before the device advances over the frame.
  const int ended = watcher_.runsEnded();
  watcher_.Observe(*engine_);
  if (audio_) {
    audio_->mixer.Update(*engine_, audio_->device);
    if (watcher_.runsEnded() != ended) audio_->device.Mark("game over");
    audio_->device.Advance(options_.frameSeconds);
  }
  AfterFrame();
  // Raised last, so that the replay, the bot and the recording all use one number for the same
  // frame.
  ++frame_;
}

// Advances the engine by the given time without replay, bot, watcher or audio, and leaves the
// frame count alone; only the challenge watching is shared with Step.
void Session::Frame(double seconds) {
  engine_->Frame(seconds);
  AfterFrame();
}

void Session::AfterFrame() { challenges_.Observe(*engine_, engine_->DeltaTime()); }

void Session::Start() {
  engine::EngineConfig config;
  config.seed = seed_;
  config.dataDirectory = dataDirectory_;
  config.dataReadOnly = folderInUse_;
  engine_ = std::make_unique<engine::Engine>(config);
  // Levels are registered, and a challenge's course and ghost set up, before the first level loads
  // below.
  content::RegisterLevels(*engine_);
  if (options_.challenge) {
    // The challenge's course every run, with its ghost beside the runner.
    engine_->FixCourse(options_.challenge->seed);
    AddGhost(*engine_, *options_.challenge, options_.challenge->frames);
  }
  // The callback is looked up when a code is shared, so it may be set after Start. The lambda
  // keeps this session's address, so the session must not move while the engine lives.
  AddShare(*engine_, challenges_, [this](const std::string& code) {
    if (onShare) {
      onShare(code);
      return;
    }
    std::printf("challenge: %s\n", code.c_str());
    // Flushed so that a reader on a pipe gets the code at once.
    std::fflush(stdout);
  });
  engine_->LoadLevelNow(content::kFirstLevel);
  if (options_.bot != BotSkill::None) bot_ = std::make_unique<Autopilot>(options_.bot, seed_, options_.jumpEvery);
  if (!options_.recordAudioPath.empty()) audio_ = std::make_unique<AudioRecording>();
}

std::vector<float> Session::Mix() const { return audio_ ? audio_->device.mix() : std::vector<float>{}; }

bool Session::WriteAudio(const std::string& path) const {
  // False both when no audio was recorded and when writing the file fails.
  return audio_ && audio::WriteWav(path, audio_->device.mix(), audio_->device.cues());
}

Summary Session::Run() {
  Start();
  // Rounded, because the division can fall just short of a whole number: 0.3 / 0.1 gives
  // 2.9999999999999996, which truncation would make 2 frames, not 3.
  const auto frames = static_cast<std::uint64_t>(std::llround(options_.seconds / options_.frameSeconds));
  for (std::uint64_t i = 0; i < frames; ++i) HostFrame(*this, FrameTime::Fixed(1), {});
  return Finish();
}

Summary Session::Finish() {
  Summary s;
  s.frames = frame_;
  // The time actually stepped, not the time asked for: 90 frames of 1/60 s give 1.5.
  s.seconds = static_cast<double>(frame_) * options_.frameSeconds;
  // Fill sets the saved flag from the stores, so the override for a folder in use has to follow
  // it.
  watcher_.Fill(s, *engine_);
  if (challenges_.any()) s.challenge = EncodeChallenge(challenges_.run(), BuildId()).value_or("");
  // Whatever the store says of its own saves: nothing of this session is on disk.
  if (folderInUse_) s.saved = false;
  s.folderInUse = folderInUse_;
  return s;
}

// The counterpart of UseReplay. The events are there only if recording was kept on while stepping,
// and the length is the one asked for, not the frames played.
Recording Session::Recorded() const {
  Recording r;
  r.build = BuildId();
  r.seed = seed_;
  r.seconds = options_.seconds;
  r.frameSeconds = options_.frameSeconds;
  r.startingSave = startingSave_;
  r.events = recorded_;
  return r;
}

}  // namespace app
