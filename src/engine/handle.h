// handle.h: weak handles to scene objects and components.
//
// Every scene object and component owns a slot in one process-wide table. A handle (Ref<T>)
// remembers the slot and the slot's generation; when its target is deleted the generation moves
// on, so every handle to it reads as empty from then on, whichever engine instance made it.
// Class-wide handles (`instance`) are plain static Ref<T> fields for that reason: a test that
// builds a new engine finds the previous test's handles empty.
// Depends on: nothing but the standard library. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <type_traits>

namespace engine {

class Handled {
 public:
  Handled();
  virtual ~Handled();
  Handled(const Handled&) = delete;
  Handled& operator=(const Handled&) = delete;

  std::uint32_t HandleSlot() const { return slot_; }
  std::uint32_t HandleGeneration() const { return generation_; }

 private:
  std::uint32_t slot_;
  std::uint32_t generation_;
};

// Looks a slot up: the live object, or nullptr when the generation has moved on.
Handled* ResolveHandle(std::uint32_t slot, std::uint32_t generation);

// Thrown when game code reaches through an empty handle; the engine catches it around every call
// it makes into game code and reports it on standard error, so one misconfigured component does
// not stop the frame loop.
class NullHandle : public std::logic_error {
 public:
  NullHandle() : std::logic_error("reached through an empty handle") {}
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {
    if (target) {
      slot_ = target->HandleSlot();
      generation_ = target->HandleGeneration();
    }
  }
  Ref(T& target) : Ref(&target) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
      : slot_(other.slot_), generation_(other.generation_) {}

  T* get() const {
    Handled* h = ResolveHandle(slot_, generation_);
    return h ? static_cast<T*>(h) : nullptr;
  }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const {
    T* t = get();
    if (!t) throw NullHandle();
    return t;
  }
  T& operator*() const { return *operator->(); }
  void reset() { slot_ = generation_ = 0; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  template <class U>
  friend class Ref;
  std::uint32_t slot_ = 0;
  std::uint32_t generation_ = 0;
};

}  // namespace engine
