// course_plan_test.cpp: the obstacle course's rows on their own, drawn over a long way and many
// seeds: every row leaves a way through that one move takes, the gap after it leaves that move
// time to end, and the course ramps from gentle to the genre's pace.
#include <gtest/gtest.h>

#include <map>

#include "content/course_plan.h"
#include "content/tuning.h"

namespace contenttest {
namespace {

namespace t = content::tuning;
using content::Cell;
using content::RowPlan;

// Rows from the first to `until`, as the course lays them.
std::vector<RowPlan> Course(std::uint64_t seed, float until) {
  engine::Random random(seed);
  std::vector<RowPlan> rows;
  for (float z = t::kCourseFirstRowZ; z < until; z += content::GapAfter(rows.back()))
    rows.push_back(content::PlanRow(z, random));
  return rows;
}

TEST(CoursePlan, EveryRowHasAWayThroughThatOneMoveTakes) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed)
    for (const RowPlan& row : Course(seed, 20000.0f)) {
      int barriers = 0, open = 0;
      for (Cell c : row.lanes) {
        barriers += c == Cell::Barrier;
        open += c == Cell::Open;
      }
      if (row.Has(Cell::Pillar)) {
        // Over the middle and one side; the other side is free and holds nothing else.
        EXPECT_EQ(row.lanes[1], Cell::Pillar);
        EXPECT_EQ(row.lanes[static_cast<std::size_t>(row.PillarSide())], Cell::Pillar);
        EXPECT_EQ(row.lanes[static_cast<std::size_t>(2 - row.PillarSide())], Cell::Open);
      } else {
        // Every lane is open, jumped or rolled under; barriers never close all three.
        EXPECT_LE(barriers, 2);
        EXPECT_LT(open, 3) << "an empty row at " << row.z;
      }
    }
}

TEST(CoursePlan, TheGapAfterARowLeavesItsMoveTimeToEndAndTheNextToBegin) {
  // At top speed, the slowest reading of each move: a jump takes its whole flight past the
  // barrier in the worst case, and half a second to react follows every move.
  const float jump = t::kJumpSeconds * t::kTopSpeed, react = 0.5f * t::kTopSpeed;
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    const std::vector<RowPlan> rows = Course(seed, 20000.0f);
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
      const float gap = rows[i + 1].z - rows[i].z;
      if (rows[i].Has(Cell::Barrier)) {
        EXPECT_GE(gap, jump + react - 0.2f) << "after the barrier at " << rows[i].z;
      }
      EXPECT_GE(gap, 1.0f * t::kTopSpeed) << "after the row at " << rows[i].z;
    }
  }
}

TEST(CoursePlan, RampsFromGentleToADecisionAboutEverySecondAndAHalf) {
  struct Stretch {
    float from, to;
    int rows = 0, multiLane = 0;
    std::map<Cell, int> kinds;
  };
  // The first 30 s (at 3.5 units a second), the first minute's end, and the cap far on.
  Stretch early{0.0f, 105.0f, 0, 0, {}}, minute{250.0f, 700.0f, 0, 0, {}}, cap{2000.0f, 20000.0f, 0, 0, {}};
  for (std::uint64_t seed = 1; seed <= 20; ++seed)
    for (const RowPlan& row : Course(seed, 20000.0f))
      for (Stretch* s : {&early, &minute, &cap}) {
        if (row.z < s->from || row.z >= s->to) continue;
        ++s->rows;
        int blocked = 0;
        for (Cell c : row.lanes) blocked += c != Cell::Open;
        s->multiLane += !row.Has(Cell::Pillar) && blocked > 1;
        for (Cell c : {Cell::Pillar, Cell::Barrier, Cell::Beam}) s->kinds[c] += row.Has(c);
      }
  const auto secondsPerRow = [](const Stretch& s, float speed) {
    return (s.to - s.from) * 20.0f / static_cast<float>(s.rows) / speed;
  };
  EXPECT_GT(secondsPerRow(early, 3.5f), 4.0f);  // gentle: a row every four seconds or more
  EXPECT_EQ(early.multiLane, 0);                // one lane at a time to start with
  EXPECT_GT(secondsPerRow(cap, t::kTopSpeed), 1.0f);
  EXPECT_LT(secondsPerRow(cap, t::kTopSpeed), 1.7f);
  EXPECT_GT(cap.multiLane, cap.rows / 3);  // the mix grows: rows across two lanes and more
  for (const Stretch* s : {&minute, &cap}) {
    const int all = s->kinds.at(Cell::Pillar) + s->kinds.at(Cell::Barrier) + s->kinds.at(Cell::Beam);
    for (const auto& [kind, n] : s->kinds) EXPECT_GT(n, all / 5) << "kind " << static_cast<int>(kind);
  }
}

}  // namespace
}  // namespace contenttest
