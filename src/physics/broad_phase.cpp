/*
 * Files each slot's bounds under the z slices they reach, or on the long list, so that a query
 * tests few candidates. Insert and Update file through Link; Unlink undoes it from the span stored
 * in the entry, not from the bounds, which Update has already replaced by then. Query's callback
 * must not insert, update or remove slots, because the loops walk the live lists.
 */
#include "physics/broad_phase.h"

#include <algorithm>
#include <cmath>

namespace physics {

int BroadPhase::SliceOf(float z) {
  // Floor, not truncation, so z = -8 falls in slice -1 rather than 0.
  const float s = std::floor(z / kSlice);
  // The clamp keeps the cast defined and last - first, at most 2e9, within int.
  return static_cast<int>(std::clamp(s, -1e9f, 1e9f));
}

void BroadPhase::Insert(std::uint32_t slot, const Aabb& bounds) {
  if (entries_.size() <= slot) entries_.resize(slot + 1);
  Entry& e = entries_[slot];
  e = Entry{};
  e.bounds = bounds;
  e.present = true;
  Link(slot);
}

void BroadPhase::Update(std::uint32_t slot, const Aabb& bounds) {
  Entry& e = entries_[slot];
  const int first = SliceOf(bounds.min.z), last = SliceOf(bounds.max.z);
  const bool wasLong = e.last < e.first;
  const bool isLong = last - first >= kMaxSlices;
  e.bounds = bounds;
  // Bounds going from z 1..20 to 5..30 still span slices 0 and 1, so storing them is enough.
  if (wasLong == isLong && (isLong || (first == e.first && last == e.last))) return;
  Unlink(slot);
  Link(slot);
}

void BroadPhase::Remove(std::uint32_t slot) {
  if (slot >= entries_.size() || !entries_[slot].present) return;
  Unlink(slot);
  entries_[slot].present = false;
}

void BroadPhase::Link(std::uint32_t slot) {
  Entry& e = entries_[slot];
  const int first = SliceOf(e.bounds.min.z), last = SliceOf(e.bounds.max.z);
  if (last - first >= kMaxSlices) {
    e.first = 0;
    e.last = -1;
    longList_.push_back(slot);
    return;
  }
  e.first = first;
  e.last = last;
  for (int s = first; s <= last; ++s) slices_[s].push_back(slot);
}

void BroadPhase::Unlink(std::uint32_t slot) {
  Entry& e = entries_[slot];
  if (e.last < e.first) {
    std::erase(longList_, slot);
    return;
  }
  for (int s = e.first; s <= e.last; ++s) {
    auto it = slices_.find(s);
    if (it == slices_.end()) continue;
    std::erase(it->second, slot);
    if (it->second.empty()) slices_.erase(it);
  }
}

void BroadPhase::Query(const Aabb& box, const std::function<void(std::uint32_t)>& visit) {
  if (++stamp_ == 0) {
    // After the counter wraps, an old stamp could equal a new one and hide a slot from the query.
    for (Entry& e : entries_) e.stamp = 0;
    stamp_ = 1;
  }
  auto consider = [&](std::uint32_t slot) {
    Entry& e = entries_[slot];
    if (e.stamp == stamp_) return;
    e.stamp = stamp_;
    if (e.bounds.Overlaps(box)) visit(slot);
  };
  for (std::uint32_t slot : longList_) consider(slot);
  const int first = SliceOf(box.min.z), last = SliceOf(box.max.z);
  if (last - first >= kMaxSlices) {
    // A query longer than the slices are worth: look at everyone.
    for (std::uint32_t slot = 0; slot < entries_.size(); ++slot)
      if (entries_[slot].present) consider(slot);
    return;
  }
  for (int s = first; s <= last; ++s) {
    auto it = slices_.find(s);
    if (it == slices_.end()) continue;
    for (std::uint32_t slot : it->second) consider(slot);
  }
}

}  // namespace physics
