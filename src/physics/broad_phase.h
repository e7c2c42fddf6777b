// broad_phase.h: finds the colliders whose bounds may touch a box, cheaply on a long track.
//
// The track runs along z for thousands of units, so the world is cut into slices of z, each
// listing the colliders whose bounds reach into it. A query looks only at the slices its box
// spans. Colliders longer than a few hundred slices sit on a short list that every query reads.
// Depends on: geometry.h.
#pragma once

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "physics/geometry.h"

namespace physics {

class BroadPhase {
 public:
  static constexpr float kSlice = 16.0f;
  static constexpr int kMaxSlices = 256;

  void Insert(std::uint32_t slot, const Aabb& bounds);
  void Update(std::uint32_t slot, const Aabb& bounds);
  void Remove(std::uint32_t slot);
  // Calls `visit` once for every slot whose bounds overlap `box`.
  void Query(const Aabb& box, const std::function<void(std::uint32_t)>& visit);

 private:
  struct Entry {
    Aabb bounds;
    int first = 0, last = -1;  // slices spanned; last < first when on the long list
    std::uint32_t stamp = 0;
    bool present = false;
  };
  static int SliceOf(float z);
  void Link(std::uint32_t slot);
  void Unlink(std::uint32_t slot);

  std::vector<Entry> entries_;  // by slot
  std::unordered_map<int, std::vector<std::uint32_t>> slices_;
  std::vector<std::uint32_t> longList_;
  std::uint32_t stamp_ = 0;
};

}  // namespace physics
