// engine.cpp: the frame loop and the clock. The order of the steps in Frame() is the
// engine's contract with game code; docs/engine.md says why each step sits where it does.
#include "engine/engine.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/app_data.h"
#include "engine/diagnostics.h"
#include "engine/local_ad_service.h"
#include "engine/widgets.h"

namespace engine {

Engine::Engine(EngineConfig config) : config_(std::move(config)), random_(config_.seed), courseSeed_(config_.seed) {
  if (config_.adService) ads_ = config_.adService(*this);
  if (!ads_) ads_ = std::make_unique<LocalAdService>(input_);
}

std::uint64_t Engine::NextCourseSeed() {
  const std::uint64_t n = coursesLaid_++;
  if (fixedCourse_) return courseSeed_ = *fixedCourse_;
  if (n == 0) return courseSeed_ = config_.seed;
  // SplitMix64 of the seed and the run's number: neighbouring runs far apart.
  std::uint64_t z = config_.seed + n * 0x9e3779b97f4a7c15ull;
  z = (z ^ (z >> 30u)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27u)) * 0x94d049bb133111ebull;
  return courseSeed_ = z ^ (z >> 31u);
}

Engine::~Engine() {
  // Routine frames first: their locals may hold handles and values of the objects below.
  // Tearing down makes no calls into game code.
  routines_.Clear();
  physics_.reset();
  moved_.clear();
  callOrder_.clear();
  startQueue_.clear();
  for (auto& o : objects_) o->parent_ = nullptr;
  objects_.clear();
}

void Engine::Frame(double seconds) {
  if (inFrame_) return;
  inFrame_ = true;
  AdvanceClock(seconds);
  // 1. Input first, so that everything in this frame sees the same presses; button handlers
  //    run here, before anything moves. During a beat it is dropped as under an advert.
  const bool blocked = input_.blocked();
  if (InBeat()) input_.SetBlocked(true);
  DispatchInput();
  input_.SetBlocked(blocked);
  // 2. Advertising: the service's own clock runs on by the unscaled frame time (it keeps going
  //    at time scale 0, when adverts are asked for), then its notifications are delivered.
  ads_->Update(unscaledDelta_);
  // 3. Start-ups of components created since the last frame, before any of their steps.
  RunStartUps();
  // 4. Physics steps, then the physics world with its trigger notifications, so the frame
  //    steps see this frame's contacts.
  RunPhysicsSteps();
  // 5. Frame steps.
  RunPhase(&Component::OnFrame, "frame step");
  // 6. Timed calls, then 7. routines: both after the frame steps that scheduled them.
  timedCalls_.RunDue(time_, kTimeEpsilon, [this](const Component& owner, const std::function<void()>& call) {
    Guarded("timed call", owner, call);
  });
  routines_.ResumeDue(time_, frameCount_, kTimeEpsilon);
  // 8. After-frame steps, once everything has moved.
  RunPhase(&Component::OnAfterFrame, "after-frame step");
  // 9. Destruction, then 10. a level load: nothing is deleted while game code runs.
  FlushDestroyed();
  if (pendingLevel_) {
    const std::string name = std::move(*pendingLevel_);
    pendingLevel_.reset();
    BuildLevel(name);
  }
  inFrame_ = false;
}

void Engine::RunFrames(int count, double seconds) {
  for (int i = 0; i < count; ++i) Frame(seconds);
}

void Engine::InstallPhysics(std::unique_ptr<PhysicsWorld> world) {
  physics_ = std::move(world);
  trackMoves_ = physics_ != nullptr;
  if (!trackMoves_) TakeMovedObjects();
}

void Engine::Beat(GameObject& held, double seconds) {
  const double length = std::isfinite(seconds) ? std::max(seconds, 0.0) : 0.0;
  beatHeld_ = Ref<GameObject>(held);
  beatUntil_ = unscaledTime_ + length;
  ads_->HoldBack(length);
}

void Engine::SetTimeScale(float scale) { timeScale_ = (std::isfinite(scale) && scale > 0.0f) ? scale : 0.0f; }

void Engine::SetFixedDeltaTime(float seconds) {
  if (!(seconds > 0.0f)) return;
  fixedDeltaTime_ = seconds;
  fixedStep_ = seconds;
}

void Engine::AdvanceClock(double seconds) {
  const double s = std::isfinite(seconds) ? std::clamp(seconds, 0.0, kMaxFrameSeconds) : 0.0;
  unscaledDelta_ = s;
  delta_ = s * static_cast<double>(timeScale_);
  time_ += delta_;
  unscaledTime_ += s;
  ++frameCount_;
}

namespace {

bool Inside(const GameObject& widget, const GameObject& panel) {
  for (const GameObject* o = &widget; o; o = o->parent())
    if (o == &panel) return true;
  return false;
}

}  // namespace

void Engine::DispatchInput() {
  const std::vector<Input::QueuedPointer> events = input_.Latch();
  if (events.empty()) return;
  const std::vector<ModalPanel*> modals = FindComponents<ModalPanel>();
  for (const Input::QueuedPointer& event : events) {
    GameObject* widget = event.widget.get();
    if (!widget || !IsFindable(*widget)) continue;  // hidden widgets get no pointer events
    if (!modals.empty() &&
        std::none_of(modals.begin(), modals.end(), [&](ModalPanel* m) { return Inside(*widget, m->gameObject()); }))
      continue;  // an open modal panel holds the pointer
    for (std::size_t i = 0; i < widget->components_.size(); ++i) {
      Component* c = widget->components_[i].get();
      if (!c->enabled_) continue;
      if (event.event == PointerEvent::Click) {
        if (auto* button = dynamic_cast<Button*>(c)) Guarded("click", *c, [&] { button->Click(); });
      } else if (auto* handler = dynamic_cast<PointerHandler*>(c)) {
        if (event.event == PointerEvent::Down) Guarded("pointer down", *c, [&] { handler->OnPointerDown(); });
        else Guarded("pointer up", *c, [&] { handler->OnPointerUp(); });
      }
    }
  }
}

void Engine::RunStartUps() {
  // Copies made inside a start-up start in the same round, before their first step.
  while (!startQueue_.empty()) {
    std::vector<Component*> batch = std::move(startQueue_);
    startQueue_.clear();
    std::sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) { return a->order_ < b->order_; });
    for (Component* c : batch) {
      c->startQueued_ = false;
      if (c->started_ || !c->enabled_ || c->owner_->destroyPending_) continue;
      c->started_ = true;
      Guarded("start-up", *c, [&] { c->OnStart(); });
    }
  }
}

void Engine::RunPhysicsSteps() {
  int steps = 0;
  while (physicsTime_ + fixedStep_ <= time_ + kTimeEpsilon) {
    if (steps == kMaxPhysicsStepsPerFrame) {
      physicsTime_ = time_;  // too far behind: drop the backlog rather than spiral
      break;
    }
    physicsTime_ += fixedStep_;
    ++steps;
    inPhysicsStep_ = true;
    RunPhase(&Component::OnPhysicsStep, "physics step");
    if (physics_) Guarded("physics", [&] { physics_->Step(fixedDeltaTime_); });
    inPhysicsStep_ = false;
  }
}

void Engine::RunPhase(void (Component::*step)(), const char* what) {
  // Components added during the phase sit beyond `count` and wait for the next frame.
  const std::size_t count = callOrder_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = callOrder_[i];
    if (!c->started_ || !c->enabled_ || c->owner_->destroyPending_) continue;
    Guarded(what, *c, [&] { (c->*step)(); });
  }
}

void Engine::ReportFailure(const char* what, const Component* culprit, const char* message) {
  Diagnostic("engine",
             std::string(what) + " failed" + (culprit ? " in " + Culprit(*culprit) : std::string()) + ": " + message);
}

const std::string& Engine::DataDirectory() {
  if (!dataDirectoryMade_) EnsureDataDirectory();
  return dataDirectory_;
}

bool Engine::EnsureDataDirectory() {
  if (dataDirectory_.empty())
    dataDirectory_ = config_.dataDirectory.empty() ? XdgDataDirectory() : config_.dataDirectory;
  dataDirectoryMade_ = EnsureDirectory(dataDirectory_);
  return dataDirectoryMade_;
}

}  // namespace engine
