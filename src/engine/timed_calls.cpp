/*
 * Keeps delayed calls in one list and runs those that have come due. Cancelling, or running a
 * one-shot, only marks an entry dead; Compact erases it, at once outside RunDue and at the end of
 * the pass within it. RunDue works from a sorted snapshot of sequence numbers, so game code may
 * schedule and cancel freely while it runs.
 */
#include "engine/timed_calls.h"

#include <algorithm>
#include <tuple>

#include "engine/component.h"
#include "engine/game_object.h"

namespace engine {

void TimedCalls::Schedule(Component& owner, std::string name, double due, double interval, std::function<void()> fn) {
  calls_.push_back({&owner, std::move(name), due, interval, std::move(fn), nextSequence_++, false});
}

void TimedCalls::Cancel(const Component& owner, std::string_view name) {
  for (Call& c : calls_)
    if (c.owner == &owner && c.name == name) c.dead = true;
  if (!running_) Compact();
}

void TimedCalls::CancelAll(const Component& owner) {
  for (Call& c : calls_)
    if (c.owner == &owner) c.dead = true;
  if (!running_) Compact();
}

bool TimedCalls::IsPending(const Component& owner, std::string_view name) const {
  return std::any_of(calls_.begin(), calls_.end(),
                     [&](const Call& c) { return !c.dead && c.owner == &owner && c.name == name; });
}

std::size_t TimedCalls::PendingCount() const {
  return static_cast<std::size_t>(std::count_if(calls_.begin(), calls_.end(), [](const Call& c) { return !c.dead; }));
}

void TimedCalls::RunDue(double now, double epsilon,
                        const std::function<void(const Component& owner, const std::function<void()>&)>& guard) {
  // Pairs sort by due time, then sequence: (1.5, 7) runs before (2.0, 3), and (2.0, 3) before
  // (2.0, 4).
  std::vector<std::tuple<double, std::uint64_t>> due;
  for (const Call& c : calls_)
    if (!c.dead && c.due <= now + epsilon) due.emplace_back(c.due, c.sequence);
  if (due.empty()) return;
  std::sort(due.begin(), due.end());

  running_ = true;
  for (const auto& [when, sequence] : due) {
    // Look the call up again: an earlier call may have cancelled it or added others.
    auto it = std::find_if(calls_.begin(), calls_.end(), [seq = sequence](const Call& c) { return c.sequence == seq; });
    if (it == calls_.end() || it->dead) continue;
    // Skipped without touching its due time; the entry stays until it is cancelled.
    if (it->owner->gameObject().IsDestroyPending()) continue;
    // Settled before the call runs, so a one-shot is no longer pending inside its own function and
    // can schedule its name again, while a repeating call can cancel itself.
    if (it->interval > 0.0) it->due += it->interval;
    else it->dead = true;
    // The call may add calls and move the vector.
    const std::function<void()> fn = it->fn;
    const Component& owner = *it->owner;
    guard(owner, fn);
  }
  running_ = false;
  Compact();
}

void TimedCalls::Compact() {
  std::erase_if(calls_, [](const Call& c) { return c.dead; });
}

}  // namespace engine
