// host_frame_test.cpp: every host's frame runs its parts in one order around the game, and the
// game goes as far as the host's frame time says: one measured frame (clamped by the engine
// alone), or so many fixed steps, none at all included.
// Depends on: app/host_frame.h, app/session.h, common/temp_directory.h, GoogleTest.
#include "app/host_frame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"
#include "app/session.h"
#include "common/temp_directory.h"

namespace apptest {
namespace {

TEST(HostFrame, RunsItsPartsInOrderAroundTheGame) {
  const ankhtest::TempDirectory dir("ankh-host-frame");
  app::Options options;
  options.headless = true;
  options.bot = app::BotSkill::None;
  app::Session session(options, dir.path(), 5);
  session.Start();
  engine::Engine& engine = session.engine();

  std::vector<std::string> calls;
  std::uint64_t framesAtInput = 0, framesAtPicture = 0;
  app::HostParts parts;
  parts.input = [&] {
    calls.push_back("input");
    framesAtInput = engine.FrameCount();
  };
  parts.devices = [&](engine::Engine&) { calls.push_back("devices"); };
  parts.sound = [&](engine::Engine&) { calls.push_back("sound"); };
  parts.picture = [&](engine::Engine& e) {
    calls.push_back("picture");
    framesAtPicture = e.FrameCount();
  };

  const double kStep = options.frameSeconds;
  const struct {
    const char* name;
    app::FrameTime time;
    std::uint64_t frames;
    double unscaledSeconds;  // the game time the frame added
  } cases[] = {
      {"a measured frame", app::FrameTime::Measured(0.02), 1, 0.02},
      {"a stall, clamped once by the engine", app::FrameTime::Measured(5.0), 1, engine::Engine::kMaxFrameSeconds},
      {"three fixed steps", app::FrameTime::Fixed(3), 3, 3 * kStep},
      {"no step left to run", app::FrameTime::Fixed(0), 0, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    const std::uint64_t before = engine.FrameCount();
    const double time = engine.UnscaledTime();
    app::HostFrame(session, c.time, parts);
    EXPECT_EQ(calls, (std::vector<std::string>{"input", "devices", "sound", "picture"}));
    EXPECT_EQ(framesAtInput, before);
    EXPECT_EQ(framesAtPicture, before + c.frames);
    EXPECT_NEAR(engine.UnscaledTime() - time, c.unscaledSeconds, 1e-9);
  }
}

}  // namespace
}  // namespace apptest
