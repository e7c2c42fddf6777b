// routine.h: resumable routines, written as C++20 coroutines.
//
//   engine::Routine Scene::VanishEnvironment(float time) {
//     co_await engine::WaitSeconds{time};
//     ...
//   }
//   checkpoint.StartRoutine(scene.VanishEnvironment(1.5f));
//
// A routine is owned by the component that starts it, runs at once up to its first wait, and is
// resumed by the engine after the frame steps of the frame in which its wait is over. It ends,
// without its remaining steps, when its owner's object is hidden or destroyed; a routine that
// hides its own object finishes the step it is in and ends at its next wait. A routine written as
// a member of a component also ends if that component is destroyed, so its `this` never dangles.
// Waits count scaled game time and always last at least until the next frame.
// Depends on: handle.h. Scheduled by the engine (routine_scheduler.h).
#pragma once

#include <coroutine>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/handle.h"

namespace engine {

class Engine;

class Routine {
 public:
  struct promise_type {
    promise_type() = default;
    // For a member coroutine the first argument is the object itself; remember it when it is a
    // scene object or component, so the routine dies with it.
    template <class Self, class... Args>
    explicit promise_type(Self& self, Args&...) {
      if constexpr (std::is_base_of_v<Handled, std::remove_cvref_t<Self>>) {
        memberOfSlot = self.HandleSlot();
        memberOfGeneration = self.HandleGeneration();
      }
    }

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    Engine* engine = nullptr;
    double wakeTime = 0.0;
    std::uint64_t wakeFrame = 0;
    std::uint32_t memberOfSlot = 0;
    std::uint32_t memberOfGeneration = 0;
    std::string failure;  // what an escaped exception said, reported when the routine ends
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  // Hands the coroutine over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// Wait `seconds` of scaled game time (at least until the next frame).
struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Wait until the next frame's routine step.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Names one started routine, so its owner can stop it. Zero is no routine.
struct RoutineId {
  std::uint64_t value = 0;
  explicit operator bool() const { return value != 0; }
  friend bool operator==(RoutineId, RoutineId) = default;
};

}  // namespace engine
