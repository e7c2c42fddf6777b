// view_measure_test.cpp: the measuring mode on two minutes of perfect autopilot play, seen at
// four screen shapes at once: the runner is seen, the lanes fit, the runner stands in the lower
// half under a horizon in the upper half, obstacles come into view 2 to 5 s ahead, and the
// next row is in sight.
#include <gtest/gtest.h>

#include "app/view_measure.h"

namespace apptest {
namespace {

TEST(ViewMeasure, EveryScreenShapeFramesTheLanesKeepsTheRunnerSeenAndWarnsInTime) {
  app::MeasureRequest request;
  request.seconds = 120.0;
  request.sizes = {{1170, 2532}, {1080, 1920}, {1920, 1080}, {2520, 1080}};
  const std::vector<app::ViewFigures> all = app::MeasureView(request);
  ASSERT_EQ(all.size(), request.sizes.size());
  for (const app::ViewFigures& f : all) {
    SCOPED_TRACE(f.ToJson());
    EXPECT_GT(f.runningFrames, 100 * 60);
    EXPECT_LE(f.hidden, 0.005);
    // Three lanes of 2.5 and at least half a lane beyond each outer one, from every lane.
    EXPECT_GE(f.widthAtRunner.min, 10.0f);
    EXPECT_GE(f.sideMarginLanes, 0.5f);
    // The two minutes take in a tunnel, where the view widens.
    EXPECT_GT(f.widthAtRunner.max, 1.5f * f.widthAtRunner.min);
    EXPECT_GT(f.runnerScreenHeight.min, 0.1f);
    EXPECT_LT(f.runnerScreenHeight.max, 0.5f);
    EXPECT_GT(f.horizonFromTop.min, 0.0f);
    EXPECT_LT(f.horizonFromTop.max, 0.5f);
    EXPECT_GE(f.warningSeconds.min, 2.0f);
    EXPECT_LE(f.warningSeconds.max, 5.0f);
    // The next row 1 to 4 s ahead is mostly in sight: passed walls and gates no longer stand in
    // front of it.
    EXPECT_GT(f.rowFrames, 30 * 60);
    EXPECT_GE(f.rowInSight, 0.95);
    // Each obstacle laid ahead first stands out of the haze 2 to 5 s before the runner gets there.
    EXPECT_GT(f.placements, 20);
    EXPECT_GE(f.standingOutInTime, 0.95);
  }
}

}  // namespace
}  // namespace apptest
