// course_plan.cpp: the rows of the obstacle course and the ramp they follow.
// Depends on: course_plan.h, tuning.h.
#include "content/course_plan.h"

#include <algorithm>

#include "content/tuning.h"

namespace content {

namespace t = tuning;

float CourseLevel(float z) { return std::clamp((z - t::kCourseFirstRowZ) / t::kRampLength, 0.0f, 1.0f); }

RowPlan PlanRow(float z, engine::Random& random) {
  RowPlan row;
  row.z = z;
  const float level = CourseLevel(z);
  if (random.Value() < t::kPillarRowShare) {
    // The pillar covers the middle lane and one side; the other side is the way through.
    const int side = random.Range(0, 2) * 2;
    row.lanes[1] = Cell::Pillar;
    row.lanes[static_cast<std::size_t>(side)] = Cell::Pillar;
    return row;
  }
  int blocked = 1;
  // The first half minute shows one lane at a time; the ramp mixes them from then on.
  if (random.Value() < level * t::kSecondLaneAtCap && z >= t::kOneLaneUntilZ) ++blocked;
  if (blocked == 2 && random.Value() < level * t::kThirdLaneAtCap) ++blocked;
  // Which lanes: a random start, then its neighbours round the three.
  const int first = random.Range(0, 3);
  int barriers = 0;
  for (int i = 0; i < blocked; ++i) {
    Cell kind = random.Value() < 0.5f ? Cell::Barrier : Cell::Beam;
    // Barriers cross one or two lanes, never all three.
    if (kind == Cell::Barrier && barriers == 2) kind = Cell::Beam;
    if (kind == Cell::Barrier) ++barriers;
    row.lanes[static_cast<std::size_t>((first + i) % 3)] = kind;
  }
  return row;
}

float GapAfter(const RowPlan& row) {
  const float gap = t::kGapGentle + (t::kGapCap - t::kGapGentle) * CourseLevel(row.z);
  return std::max(gap, row.Has(Cell::Barrier) ? t::kGapAfterJump : t::kGapCap);
}

}  // namespace content
