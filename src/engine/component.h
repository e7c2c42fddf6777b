// component.h: the base of every behaviour attached to a scene object.
//
// The engine calls a component at fixed moments (see docs/engine.md for the order):
//   OnCreate      once, when its object is first active in the scene (for a copy made hidden,
//                 when it is first shown), inside the call that made the object active
//   OnEnable      after OnCreate and every time its object becomes active again
//   OnStart       once, before its first physics or frame step
//   OnPhysicsStep each fixed physics step, OnFrame each frame, OnAfterFrame after the frame
//   OnTriggerEnter / OnTriggerExit  when a body enters or leaves its object's trigger volume
//   OnDisable     when its object stops being active (hidden, or destroyed)
//   OnDestroy     when its object is destroyed at the end of the frame (if it was ever created)
// All of them are called only while the object is active and its destruction is not pending,
// except OnWorldShifted, which every created component hears, shown or hidden.
// Depends on: handle.h, math.h, routine.h, transform.h.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/routine.h"

namespace engine {

class Collider;
class Engine;
class GameObject;
class Transform;

class Component : public Handled {
 public:
  Component() = default;
  ~Component() override = default;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Engine& engine() const;

  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnPhysicsStep() {}
  virtual void OnFrame() {}
  virtual void OnAfterFrame() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  // The whole world has just been moved by `offset` (Engine::ShiftWorld): a component that
  // keeps world positions of its own moves them by the same.
  virtual void OnWorldShifted(Vec3 /*offset*/) {}

  // Timed calls by name, on scaled game time. They keep firing while the object is hidden and
  // die with the component. Several pending calls of one name coexist.
  template <class T>
  void CallLater(std::string name, float delay, void (T::*method)()) {
    T* self = static_cast<T*>(this);
    ScheduleCall(std::move(name), delay, 0.0f, false, [self, method] { (self->*method)(); });
  }
  // First after `firstDelay`, then every `interval` seconds; an interval of 0 or less is refused.
  template <class T>
  void CallRepeating(std::string name, float firstDelay, float interval, void (T::*method)()) {
    T* self = static_cast<T*>(this);
    ScheduleCall(std::move(name), firstDelay, interval, true, [self, method] { (self->*method)(); });
  }
  void CancelCalls(std::string_view name);
  void CancelAllCalls();
  bool IsCalling(std::string_view name) const;

  // Starts `routine` on this component: it runs at once up to its first wait. Refused (and the
  // routine dropped) when this component's object is not active.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

  // Conveniences for game code.
  void Log(std::string_view line) const;
  float DeltaTime() const;

  bool created() const { return created_; }
  bool started() const { return started_; }
  bool enabled() const { return enabled_; }  // created and its object active
  std::uint64_t creationOrder() const { return order_; }

 private:
  friend class Engine;
  friend class GameObject;
  void ScheduleCall(std::string name, float delay, float interval, bool repeating, std::function<void()> fn);

  GameObject* owner_ = nullptr;
  std::uint64_t order_ = 0;
  bool created_ = false;
  bool enabled_ = false;
  bool started_ = false;
  bool startQueued_ = false;
};

// Base of every collider shape; the physics layer provides the shapes. The engine only needs to
// know it is a component, to hand it to trigger notifications.
class Collider : public Component {
 public:
  bool isTrigger = false;
};

}  // namespace engine
