// routine_scheduler.h: keeps the started routines and resumes them when their waits are over.
//
// A routine is never destroyed while it runs: stopping a running routine (it hid its own
// object, say) only marks it, and it is destroyed when it next suspends.
// Depends on: routine.h. Owned by the engine.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/routine.h"

namespace engine {

class Component;
class Engine;

class RoutineScheduler {
 public:
  ~RoutineScheduler();

  RoutineId Start(Engine& engine, Component& owner, Routine routine);
  void Stop(const Component& owner, RoutineId id);
  void StopAll(const Component& owner);
  // Resumes every routine whose wait is over at (now, frame).
  void ResumeDue(double now, std::uint64_t frame, double epsilon);
  std::size_t RunningCount() const;
  void Clear();

 private:
  struct Entry {
    Routine::Handle handle;
    Component* owner;
    std::uint64_t id;
    bool stopped;
    bool running;
  };
  void Resume(std::size_t index);
  void Finish(Entry& entry);
  void Compact();

  std::vector<Entry> entries_;
  std::uint64_t nextId_ = 1;
  int resuming_ = 0;
};

}  // namespace engine
