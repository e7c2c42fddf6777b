// pixel_ratio_test.cpp: the page's pixel ratio follows the picture choice and the frames' pace.
// Depends on: app/pixel_ratio.h, GoogleTest.
#include "app/pixel_ratio.h"

#include <gtest/gtest.h>

namespace {

using app::PixelRatio;
using engine::PictureChoice;

constexpr double kShortMs = 1000.0 / 60.0, kLongMs = 2.0 * kShortMs;

// `windows` judgements' worth of frames at `ms` each.
void Judged(PixelRatio& ratio, int windows, double ms, double device = 3.0,
            PictureChoice choice = PictureChoice::Balanced) {
  for (std::size_t i = 0; i < PixelRatio::kWindow * static_cast<std::size_t>(windows); ++i)
    ratio.Frame(device, choice, ms);
}

TEST(PixelRatio, EachChoiceCapsTheDevicesRatio) {
  EXPECT_EQ(PixelRatio::Cap(3.0, PictureChoice::Battery), 1.0);
  EXPECT_EQ(PixelRatio::Cap(3.0, PictureChoice::Balanced), 2.0);
  EXPECT_EQ(PixelRatio::Cap(3.0, PictureChoice::Sharp), 3.0);
  EXPECT_EQ(PixelRatio::Cap(1.5, PictureChoice::Balanced), 1.5);
  // A desktop browser zoomed out: never more pixels than the device has.
  EXPECT_EQ(PixelRatio::Cap(0.8, PictureChoice::Sharp), 0.8);
  EXPECT_EQ(PixelRatio::Floor(0.8, PictureChoice::Sharp), 0.8);
  EXPECT_EQ(PixelRatio::Floor(3.0, PictureChoice::Sharp), 1.0);
}

TEST(PixelRatio, LongFramesStepDownToTheFloorAndShortOnesBackUpToTheCap) {
  PixelRatio ratio;
  ratio.Frame(3.0, PictureChoice::Sharp, kShortMs);
  EXPECT_EQ(ratio.ratio(), 3.0);
  Judged(ratio, 1, kLongMs, 3.0, PictureChoice::Sharp);
  EXPECT_EQ(ratio.ratio(), 3.0 - PixelRatio::kStep);
  Judged(ratio, 20, kLongMs, 3.0, PictureChoice::Sharp);
  EXPECT_EQ(ratio.ratio(), 1.0);
  // Short frames wait a few windows before each step up, and stop at the cap.
  Judged(ratio, PixelRatio::kFirstWait - 1, kShortMs, 3.0, PictureChoice::Sharp);
  EXPECT_EQ(ratio.ratio(), 1.0);
  Judged(ratio, 1, kShortMs, 3.0, PictureChoice::Sharp);
  EXPECT_EQ(ratio.ratio(), 1.0 + PixelRatio::kStep);
  Judged(ratio, 100, kShortMs, 3.0, PictureChoice::Sharp);
  EXPECT_EQ(ratio.ratio(), 3.0);
}

TEST(PixelRatio, AStepUpThatRunsLongAtOnceWaitsTwiceAsLongBeforeTheNextTry) {
  PixelRatio ratio;
  ratio.Frame(3.0, PictureChoice::Balanced, kShortMs);  // the first frame starts at the cap
  Judged(ratio, 1, kLongMs);
  ASSERT_EQ(ratio.ratio(), 2.0 - PixelRatio::kStep);
  Judged(ratio, PixelRatio::kFirstWait, kShortMs);
  ASSERT_EQ(ratio.ratio(), 2.0);
  Judged(ratio, 1, kLongMs);  // too much: back down
  ASSERT_EQ(ratio.ratio(), 2.0 - PixelRatio::kStep);
  Judged(ratio, 2 * PixelRatio::kFirstWait - 1, kShortMs);
  EXPECT_EQ(ratio.ratio(), 2.0 - PixelRatio::kStep);
  Judged(ratio, 1, kShortMs);
  EXPECT_EQ(ratio.ratio(), 2.0);
}

TEST(PixelRatio, AHiddenPageIsNotJudgedAFixedRatioHoldsAndANewChoiceStartsAtItsCap) {
  PixelRatio ratio;
  Judged(ratio, 5, 1000.0);  // one frame a second: the page was hidden
  EXPECT_EQ(ratio.ratio(), 2.0);
  ratio.Fix(3.0);
  Judged(ratio, 5, kLongMs);
  EXPECT_EQ(ratio.drawn(), 3.0);
  EXPECT_LT(ratio.ratio(), 2.0);
  ratio.Fix(0.0);
  EXPECT_EQ(ratio.drawn(), ratio.ratio());
  ratio.Frame(3.0, PictureChoice::Battery, kShortMs);
  EXPECT_EQ(ratio.drawn(), 1.0);
  ratio.Frame(2.0, PictureChoice::Battery, kShortMs);  // the window moved to another screen
  ratio.Frame(2.0, PictureChoice::Sharp, kShortMs);
  EXPECT_EQ(ratio.drawn(), 2.0);
}

}  // namespace
