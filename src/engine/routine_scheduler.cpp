/*
 * Runs coroutines on behalf of components, one entry per started routine. Start runs a routine at
 * once up to its first suspension; the awaiters write a wake frame and a wake time into its
 * promise, and ResumeDue resumes it once both are reached. Finish destroys the coroutine but
 * leaves an empty slot, because Resume and the loops rely on positions in entries_; Compact drops
 * such slots when no routine is being resumed.
 */
#include "engine/routine_scheduler.h"

#include <algorithm>
#include <cstdio>
#include <exception>

#include "engine/diagnostics.h"
#include "engine/engine.h"

namespace engine {

// Rethrows to learn the type, then keeps the text in the promise for Finish to report.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
    failure = "unknown exception";
  }
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  // The extra frame makes even a zero wait last until a later frame: at frame 10 and time 2.0, 0.5
  // seconds gives frame 11 and time 2.5.
  p.wakeFrame = p.engine->FrameCount() + 1;
  p.wakeTime = p.engine->Time() + static_cast<double>(seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.wakeFrame = p.engine->FrameCount() + 1;
  p.wakeTime = p.engine->Time();
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineId RoutineScheduler::Start(Engine& engine, Component& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return {};
  h.promise().engine = &engine;
  const std::uint64_t id = nextId_++;
  entries_.push_back({h, &owner, id, false, false});
  Resume(entries_.size() - 1);
  return RoutineId{id};
}

void RoutineScheduler::Stop(const Component& owner, RoutineId id) {
  for (Entry& e : entries_)
    if (e.id == id.value && e.owner == &owner && e.handle) {
      e.stopped = true;
      if (!e.running) Finish(e);
    }
}

void RoutineScheduler::StopAll(const Component& owner) {
  for (Entry& e : entries_)
    if (e.owner == &owner && e.handle) {
      e.stopped = true;
      if (!e.running) Finish(e);
    }
}

void RoutineScheduler::Resume(std::size_t index) {
  Routine::Handle h = entries_[index].handle;
  const auto& p = h.promise();
  if (p.memberOfSlot != 0 && !ResolveHandle(p.memberOfSlot, p.memberOfGeneration)) {
    Finish(entries_[index]);  // the component whose member this is has been destroyed
    return;
  }
  entries_[index].running = true;
  // A count, not a flag: a routine that starts another nests a second Resume in this one, going
  // from 1 to 2 and back.
  ++resuming_;
  h.resume();
  --resuming_;
  // The routine may have started others: look the entry up by index again, the vector may
  // have moved but it only grows while routines run.
  Entry& e = entries_[index];
  e.running = false;
  if (h.done() || e.stopped) Finish(e);
}

void RoutineScheduler::Finish(Entry& entry) {
  if (!entry.handle) return;
  if (!entry.handle.promise().failure.empty())
    Diagnostic("routine", "a routine failed in " + Culprit(*entry.owner) + ": " + entry.handle.promise().failure);
  entry.handle.destroy();
  entry.handle = {};
}

void RoutineScheduler::ResumeDue(double now, std::uint64_t frame, double epsilon) {
  // Fixed before the loop, so routines started during the pass, already run once by Start, wait
  // for a later pass.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& e = entries_[i];
    if (!e.handle || e.stopped || e.running) continue;
    const auto& p = e.handle.promise();
    if (frame < p.wakeFrame || now + epsilon < p.wakeTime) continue;
    if (e.owner->gameObject().IsDestroyPending()) continue;
    Resume(i);
  }
  if (resuming_ == 0) Compact();
}

std::size_t RoutineScheduler::RunningCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.handle && !e.stopped; }));
}

void RoutineScheduler::Compact() {
  std::erase_if(entries_, [](const Entry& e) { return !e.handle; });
}

// Reports no failures. No routine may be running here: destroying a coroutine that is not
// suspended is undefined.
void RoutineScheduler::Clear() {
  for (Entry& e : entries_)
    if (e.handle) {
      e.handle.destroy();
      e.handle = {};
    }
  entries_.clear();
}

}  // namespace engine
