// course_plan.h: what stands at each row of the obstacle course, and how far on the next row
// comes. Pure rules, drawn from a random source, so their fairness is tested on their own.
//
// A row is fair by construction: a pillar row leaves its free lane open, and every other lane
// of every row holds nothing, a barrier (jumped) or a beam (rolled under), so from any lane one
// move gets through: a jump, a roll, or a lane change to the pillar row's free lane. The gap
// after a row leaves room for the move it asks for to end and the next to begin.
// Depends on: engine/random.h, tuning.h.
#pragma once

#include <array>
#include <cstdint>

#include "engine/random.h"

namespace content {

enum class Cell : std::uint8_t { Open, Barrier, Beam, Pillar };

struct RowPlan {
  float z = 0.0f;
  std::array<Cell, 3> lanes{Cell::Open, Cell::Open, Cell::Open};
  // A temple gateway across the way, its lanes open: passed on the ground or in one or two
  // jumps, and never from above its opening.
  bool gateway = false;
  bool Has(Cell kind) const {
    for (Cell c : lanes)
      if (c == kind) return true;
    return false;
  }
  // For a pillar row: the side lane (0 or 2) the pillar shuttles to from the middle one.
  int PillarSide() const { return lanes[0] == Cell::Pillar ? 0 : 2; }
};

// How far along the ramp a row at z is: 0 at the first row, 1 at the cap and beyond.
float CourseLevel(float z);

// The row at z.
RowPlan PlanRow(float z, engine::Random& random);

// The distance from this row to the next.
float GapAfter(const RowPlan& row);

}  // namespace content
