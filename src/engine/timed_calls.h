// timed_calls.h: calls of a component's own operation by name after a delay, once or
// repeating, on scaled game time.
//
// A call is due when the game time reaches its due time (within Engine::kTimeEpsilon). Each
// frame, the calls due at the start of the timed-call step run once each, earliest due first,
// ties in the order they were scheduled; calls scheduled during the step wait for the next
// frame. A repeating call is next due at its previous due time plus its interval, so it keeps
// its rhythm; after a stall it catches up one call per frame instead of firing in a burst.
// Calls keep firing while their object is hidden and die with their component.
// Depends on: nothing but the standard library. Owned by the engine.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;

class TimedCalls {
 public:
  void Schedule(Component& owner, std::string name, double due, double interval, std::function<void()> fn);
  void Cancel(const Component& owner, std::string_view name);
  void CancelAll(const Component& owner);
  bool IsPending(const Component& owner, std::string_view name) const;
  std::size_t PendingCount() const;

  // Runs the calls due at `now`; `guard` wraps each call into game code, told whose it is.
  void RunDue(double now, double epsilon,
              const std::function<void(const Component& owner, const std::function<void()>&)>& guard);

 private:
  struct Call {
    Component* owner;
    std::string name;
    double due;
    double interval;  // 0 for a one-shot call
    std::function<void()> fn;
    std::uint64_t sequence;
    bool dead;
  };
  void Compact();
  std::vector<Call> calls_;
  std::uint64_t nextSequence_ = 1;
  bool running_ = false;
};

}  // namespace engine
