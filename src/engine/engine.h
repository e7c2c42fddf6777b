// engine.h: one engine instance: the scene, the frame loop, time, timed calls, routines,
// levels, the advertising service, and the plain-state facilities that game code reads and
// writes (log, input, random numbers, render settings, the application data directory).
//
// The host (the window front-end, a test or a benchmark) drives it: LoadLevelNow() opens the
// first level, then Frame(seconds) runs one frame with the frame time the host measured or
// chose. The order of one frame is written in docs/engine.md and is the body of Frame().
// Several engines may exist one after another (each test builds its own); handles of one
// never reach into the next.
// Depends on: everything else in src/engine.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ad_service.h"
#include "engine/audio.h"
#include "engine/component.h"
#include "engine/device_settings.h"
#include "engine/game_object.h"
#include "engine/ghost_state.h"
#include "engine/handle.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/moves_made.h"
#include "engine/random.h"
#include "engine/render_settings.h"
#include "engine/routine_scheduler.h"
#include "engine/template.h"
#include "engine/timed_calls.h"

namespace engine {

struct EngineConfig {
  std::uint64_t seed = 1;
  // Where the application keeps its files; empty means the XDG data directory.
  std::string dataDirectory;
  // Another game has that folder: what is in it is read, and nothing is written to it.
  bool dataReadOnly = false;
  // Makes the advertising service; empty means the house adverts (LocalAdService).
  std::function<std::unique_ptr<AdService>(Engine&)> adService = nullptr;
};

// The physics layer plugs in here; the engine calls Step once per fixed step, after the
// components' physics steps, and the world reports trigger contacts through DeliverTrigger.
// While a world is installed the engine lists the objects that moved (TakeMovedObjects).
class PhysicsWorld {
 public:
  virtual ~PhysicsWorld() = default;
  virtual void Step(float seconds) = 0;
};

using LevelBuilder = std::function<void(Engine&)>;

class Engine {
 public:
  static constexpr double kMaxFrameSeconds = 0.25;  // a stalled frame counts as this long
  static constexpr int kMaxPhysicsStepsPerFrame = 16;
  static constexpr double kTimeEpsilon = 1e-6;  // waits end within a microsecond of their time

  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // --- frame loop -------------------------------------------------------------------------
  void Frame(double seconds);
  void RunFrames(int count, double seconds);
  bool InFrame() const { return inFrame_; }

  // --- time -------------------------------------------------------------------------------
  // Scaled frame time; inside a physics step, the fixed step.
  float DeltaTime() const { return inPhysicsStep_ ? fixedDeltaTime_ : static_cast<float>(delta_); }
  float UnscaledDeltaTime() const { return static_cast<float>(unscaledDelta_); }
  // This frame's scaled time, also inside a physics step (for work meant per frame that a
  // trigger notification asks for).
  float FrameDeltaTime() const { return static_cast<float>(delta_); }
  double Time() const { return time_; }
  double UnscaledTime() const { return unscaledTime_; }
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale);
  float FixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float seconds);
  std::uint64_t FrameCount() const { return frameCount_; }
  bool InPhysicsStep() const { return inPhysicsStep_; }

  // --- beats ------------------------------------------------------------------------------
  // A beat: for `seconds` of unscaled time (the world may stop meanwhile) `held` stays off the
  // screen though it is shown, a full-screen advert asked for meanwhile waits for the beat's
  // end, and the game reads no input, so the moment that led to them is seen first and nothing
  // can be pressed that is not yet on the screen. A new beat replaces the one under way.
  void Beat(GameObject& held, double seconds);
  bool InBeat() const { return beatHeld_ && unscaledTime_ + kTimeEpsilon < beatUntil_; }
  // What the beat under way holds back, or none.
  const GameObject* BeatHeld() const { return InBeat() ? beatHeld_.get() : nullptr; }

  // --- scene ------------------------------------------------------------------------------
  GameObject& CreateObject(std::string name);
  GameObject& Instantiate(const Template& t);
  GameObject& Instantiate(const Template& t, Vec3 position, Quat rotation);
  // The copy is made hidden: none of its components is created until it is first shown.
  GameObject& InstantiateHidden(const Template& t);

  // Active objects only, in creation order.
  GameObject* FindByName(std::string_view name) const;
  GameObject* FindByTag(std::string_view tag) const;
  std::vector<GameObject*> FindAllByTag(std::string_view tag) const;
  template <class T>
  T* FindComponent() const {
    for (Component* c : callOrder_)
      if (IsFindable(*c))
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindComponents() const {
    std::vector<T*> found;
    for (Component* c : callOrder_)
      if (IsFindable(*c))
        if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
    return found;
  }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  // Moves the whole world by `offset`, shown and hidden, and then tells every created component
  // (OnWorldShifted), so that a run far along the track can bring its positions back near the
  // origin, where floats are fine-grained. Folders and pools (shown objects with children at
  // their parent's origin and no collider of their own) stay where they are and their children
  // move. A whole-number offset moves every position of up to 2^24 that it brings nearer the
  // origin exactly, so what lies around the runner keeps its distances to the bit.
  void ShiftWorld(Vec3 offset);

  // --- levels -----------------------------------------------------------------------------
  void RegisterLevel(std::string name, LevelBuilder builder);
  bool HasLevel(std::string_view name) const;
  // At the end of the frame: destroys every object not marked persistent and builds the named
  // level. The last request of a frame wins.
  void LoadLevel(std::string name);
  // For the host, between frames: the same, at once.
  void LoadLevelNow(std::string name);
  const std::string& LevelName() const { return levelName_; }

  // --- facilities -------------------------------------------------------------------------
  engine::Log& log() { return log_; }
  Input& input() { return input_; }
  AdService& ads() { return *ads_; }
  // The world's random numbers: the layout (rows, gold, keys, scenery, the sky) draws from them
  // and nothing else does, so the same course seed lays the same course whatever the player does.
  Random& random() { return random_; }
  // Each run's course seed: the session's seed for its first run and one of its own, from the
  // seed and the run's number alone, for each run after; with a fixed course (the daily run, a
  // challenge) every run lays that one. A run's level reseeds random() with it as it is built.
  std::uint64_t NextCourseSeed();
  void FixCourse(std::optional<std::uint64_t> seed) { fixedCourse_ = seed; }
  std::optional<std::uint64_t> fixedCourse() const { return fixedCourse_; }
  // The seed of the course laid last (the session's seed before any).
  std::uint64_t courseSeed() const { return courseSeed_; }
  RenderSettings& renderSettings() { return renderSettings_; }
  // Sound effects and music on or off; the host loads and keeps them, the sound output obeys.
  AudioSettings& audioSettings() { return audioSettings_; }
  // The moves the player has made once, which the first runs' hints no longer teach; the host
  // loads and keeps them beside the audio settings.
  MovesMade& movesMade() { return movesMade_; }
  // The picture and vibration choices, what the device can do, and the vibrations asked for.
  DeviceSettings& deviceSettings() { return deviceSettings_; }
  DeviceFeatures& deviceFeatures() { return deviceFeatures_; }
  Haptics& haptics() { return haptics_; }
  ViewCues& viewCues() { return viewCues_; }
  // A challenge's ghost as the game last left it (not begun: none to draw).
  GhostState& ghost() { return ghost_; }
  // The active camera that was created first, or none.
  Camera* MainCamera() const;
  // The application data directory, created on first use.
  const std::string& DataDirectory();
  // Makes it again (it may have been removed from outside); false when it cannot be made.
  bool EnsureDataDirectory();
  // True when the host found the data directory held by another game: keep nothing in it.
  bool DataReadOnly() const { return config_.dataReadOnly; }

  void InstallPhysics(std::unique_ptr<PhysicsWorld> world);
  PhysicsWorld* physicsWorld() const { return physics_.get(); }
  // Called by the physics layer: tells `target`'s components that `other` entered or left.
  void DeliverTrigger(GameObject& target, Collider& other, bool entered);
  // The objects whose transforms changed since the last call, each once.
  std::vector<GameObject*> TakeMovedObjects();

  TimedCalls& timedCalls() { return timedCalls_; }
  RoutineScheduler& routines() { return routines_; }

  // Runs one call into game code, reporting an escaped exception on standard error.
  template <class F>
  void Guarded(const char* what, F&& call) {
    try {
      call();
    } catch (const std::exception& e) {
      ReportFailure(what, nullptr, e.what());
    }
  }
  // The same for a call into `culprit`: the report names its class and its object's path,
  // "frame step failed in Swipes on "Gameplay/Player": reached through an empty handle".
  template <class F>
  void Guarded(const char* what, const Component& culprit, F&& call) {
    try {
      call();
    } catch (const std::exception& e) {
      ReportFailure(what, &culprit, e.what());
    }
  }

 private:
  friend class GameObject;
  friend class Component;

  // scene.cpp
  void Adopt(std::unique_ptr<GameObject> object);
  void Attach(GameObject& object, std::unique_ptr<Component> component);
  void BeginBuild();
  void EndBuild();
  GameObject& InstantiateAt(const Template& t, Vec3 position, Quat rotation, bool hidden);
  void RefreshActive(GameObject& object);
  void Activate(GameObject& root);
  void Deactivate(GameObject& root);
  void CreateAndEnable(Component& component);
  void CreateAndEnableTree(GameObject& root);
  void RequestDestroy(GameObject& object);
  void NoteMoved(GameObject& object);
  void FlushDestroyed();
  void DeleteTree(GameObject& root);
  void BuildLevel(const std::string& name);
  bool IsFindable(const Component& c) const;
  bool IsFindable(const GameObject& o) const;

  // engine.cpp
  void AdvanceClock(double seconds);
  void DispatchInput();
  void RunStartUps();
  void RunPhysicsSteps();
  void RunPhase(void (Component::*step)(), const char* what);
  void ReportFailure(const char* what, const Component* culprit, const char* message);

  EngineConfig config_;
  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
  std::vector<Component*> callOrder_;                 // creation order
  std::vector<Component*> startQueue_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<GameObject*> building_;  // objects of the level or template being built
  int buildDepth_ = 0;
  std::uint64_t nextObjectOrder_ = 1;
  std::uint64_t nextComponentOrder_ = 1;

  std::map<std::string, LevelBuilder, std::less<>> levels_;
  std::optional<std::string> pendingLevel_;
  std::string levelName_;

  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double delta_ = 0.0;
  double unscaledDelta_ = 0.0;
  double physicsTime_ = 0.0;
  float timeScale_ = 1.0f;
  float fixedDeltaTime_ = 0.02f;
  double fixedStep_ = 0.02;  // the same step in double, for the physics clock
  std::uint64_t frameCount_ = 0;
  bool inFrame_ = false;
  bool inPhysicsStep_ = false;
  double beatUntil_ = 0.0;
  Ref<GameObject> beatHeld_;

  TimedCalls timedCalls_;
  RoutineScheduler routines_;
  engine::Log log_;
  Input input_;
  std::unique_ptr<AdService> ads_;  // after input_: the house adverts hold on to it
  Random random_;
  std::optional<std::uint64_t> fixedCourse_;
  std::uint64_t coursesLaid_ = 0;
  std::uint64_t courseSeed_ = 1;
  RenderSettings renderSettings_;
  AudioSettings audioSettings_;
  MovesMade movesMade_;
  DeviceSettings deviceSettings_;
  DeviceFeatures deviceFeatures_;
  Haptics haptics_;
  ViewCues viewCues_;
  GhostState ghost_;
  std::string dataDirectory_;
  bool dataDirectoryMade_ = false;
  std::unique_ptr<PhysicsWorld> physics_;
  std::vector<GameObject*> moved_;
  bool trackMoves_ = false;
};

}  // namespace engine
