/*
 * Forwards a component's timed calls, routines and logging to the engine reached through its
 * owner, passing the component itself so that the engine knows whose call or routine it is. The
 * owner pointer starts null, so none of this may be used in a constructor.
 */
#include "engine/component.h"

#include "engine/diagnostics.h"
#include "engine/engine.h"
#include "engine/game_object.h"

namespace engine {

Transform& Component::transform() const { return owner_->transform(); }

Engine& Component::engine() const { return owner_->engine(); }

void Component::ScheduleCall(std::string name, float delay, float interval, bool repeating, std::function<void()> fn) {
  // Written as a negated comparison so that a NaN interval is refused too.
  if (repeating && !(interval > 0.0f)) {
    Diagnostic("timed calls", "refused repeating call \"" + name + "\" with interval <= 0");
    return;
  }
  Engine& e = engine();
  // The delay becomes an absolute due time: at time 10 with delay 2.5 the call is due at 12.5. An
  // interval of 0 stands for a one-shot call, which is why repeating calls must have a positive
  // one.
  e.timedCalls().Schedule(*this, std::move(name), e.Time() + static_cast<double>(delay),
                          repeating ? static_cast<double>(interval) : 0.0, std::move(fn));
}

void Component::CancelCalls(std::string_view name) { engine().timedCalls().Cancel(*this, name); }

void Component::CancelAllCalls() { engine().timedCalls().CancelAll(*this); }

bool Component::IsCalling(std::string_view name) const { return engine().timedCalls().IsPending(*this, name); }

RoutineId Component::StartRoutine(Routine routine) {
  // An empty routine yields a default id without a diagnostic.
  if (!routine.valid()) return {};
  if (!owner_->activeInHierarchy() || owner_->IsDestroyPending() || !owner_->live()) {
    Diagnostic("routine", "not started: \"" + owner_->name + "\" is not active");
    return {};  // the routine is dropped with its frame
  }
  return engine().routines().Start(engine(), *this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { engine().routines().Stop(*this, id); }

void Component::StopAllRoutines() { engine().routines().StopAll(*this); }

void Component::Log(std::string_view line) const { engine().log().Write(line); }

float Component::DeltaTime() const { return engine().DeltaTime(); }

}  // namespace engine
