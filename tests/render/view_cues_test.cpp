// The crash's shake and flash and the speed's streaks, as the renderer reads them from the
// engine's view cues: on at a crash, gone after it, never with motion reduced.
#include "render/view_cues.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "render/ui_batch.h"

namespace {

TEST(ViewCues, ACrashShakesAndFlashesBrieflyAndReduceMotionTurnsBothOff) {
  engine::Engine e;
  EXPECT_EQ(render::ShakeOffset(e), engine::Vec3(0.0f)) << "no crash yet";
  EXPECT_EQ(render::FlashCover(e), 0.0f);
  e.Frame(1.0);
  e.viewCues().Crash(e.UnscaledTime());
  // The crash is stamped with the engine's unscaled time, so one more frame of 1/30 s puts the
  // readings below just after it.
  e.Frame(1.0 / 30.0);
  struct Case {
    bool reduce;
    bool felt;
  };
  // No frame runs between the two cases, so both read the same moment of the same crash and only
  // the setting differs.
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.reduce);
    e.deviceSettings().reduceMotion = c.reduce;
    EXPECT_EQ(render::ShakeOffset(e) != engine::Vec3(0.0f), c.felt);
    EXPECT_EQ(render::FlashCover(e) > 0.2f, c.felt);
    render::UiBatch batch;
    render::PaintViewCues(e, 390, 844, batch);
    EXPECT_EQ(batch.vertices.empty(), !c.felt) << "the flash is drawn over the picture";
  }
  // Motion has to be allowed again first, or the zeros below would come from the setting and not
  // from the time passed.
  e.deviceSettings().reduceMotion = false;
  for (int i = 0; i < 15; ++i) e.Frame(1.0 / 30.0);
  EXPECT_EQ(render::ShakeOffset(e), engine::Vec3(0.0f)) << "half a second on, the picture is still";
  EXPECT_EQ(render::FlashCover(e), 0.0f);
}

TEST(ViewCues, TheStreaksComeInNearTheTopSpeed) {
  engine::Engine e;
  struct Case {
    float speed, share;
  };
  // The share is still 0 at 3.5, already full at 4.3, and held at 1 beyond that.
  for (const Case c : {Case{0.0f, 0.0f}, Case{3.5f, 0.0f}, Case{4.3f, 1.0f}, Case{5.0f, 1.0f}}) {
    e.viewCues().runSpeed = c.speed;
    EXPECT_FLOAT_EQ(render::SpeedShare(e), c.share) << c.speed;
    render::UiBatch batch;
    render::PaintViewCues(e, 390, 844, batch);
    // This engine has had no crash, so any vertices come from the streaks and not the flash.
    EXPECT_EQ(batch.vertices.empty(), c.share == 0.0f) << c.speed;
  }
}

}  // namespace
