// The headless host: its command line, recordings, and replays that reproduce a run.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "app/input_script.h"
#include "app/options.h"
#include "app/session.h"
#include "engine/scripted_ad_service.h"

namespace apptest {
namespace {

namespace fs = std::filesystem;

TEST(Options, ParseTheCommandLine) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    bool headless;
    app::BotSkill bot;
  };
  const Case cases[] = {
      {{"--headless", "--seconds", "30", "--seed", "9"}, true, true, app::BotSkill::None},
      {{"--headless", "--bot"}, true, true, app::BotSkill::Human},
      {{"--bot", "perfect", "--headless"}, true, true, app::BotSkill::Perfect},
      {{"--replay", "run.replay"}, true, true, app::BotSkill::None},  // replays are headless
      {{"--seconds"}, false, false, app::BotSkill::None},
      {{"--seconds", "-3"}, false, false, app::BotSkill::None},
      {{"--seed", "x"}, false, false, app::BotSkill::None},
      {{"--window"}, false, false, app::BotSkill::None},
  };
  for (const Case& c : cases) {
    const app::Parsed p = app::ParseOptions(c.args);
    EXPECT_EQ(p.error.empty(), c.ok) << c.args[0] << ": " << p.error;
    if (!c.ok) continue;
    EXPECT_EQ(p.options.headless, c.headless) << c.args[0];
    EXPECT_EQ(p.options.bot, c.bot) << c.args[0];
  }
  EXPECT_EQ(app::ParseOptions({"--headless", "--seconds", "30", "--seed", "9"}).options.seed, 9u);
}

TEST(Recording, WritesAndReadsBackEveryKindOfEvent) {
  const std::string path = testing::TempDir() + "ankh-recording.replay";
  app::Recording r;
  r.build = "abc123";
  r.seed = 77;
  r.seconds = 12.5;
  r.startingSave = std::vector<std::uint8_t>{0x00, 0xff, 0x10};
  r.events = {{3, app::InputEvent::Kind::MouseDown, 540, 960, 0, {}},
              {4, app::InputEvent::Kind::MouseMove, 700.5f, 960, 0, {}},
              {5, app::InputEvent::Kind::MouseUp, 700.5f, 960, 0, {}},
              {9, app::InputEvent::Kind::KeyDown, 0, 0, 3, {}},
              {12, app::InputEvent::Kind::Click, 0, 0, 0, "Canvas/Game Over Panel/Try Again"},
              {15, app::InputEvent::Kind::CloseAdvert, 0, 0, 0, {}}};
  ASSERT_TRUE(app::WriteRecording(path, r));
  std::string error;
  const auto back = app::ReadRecording(path, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->build, "abc123");
  EXPECT_EQ(back->seed, 77u);
  EXPECT_EQ(back->seconds, 12.5);
  EXPECT_EQ(back->startingSave, r.startingSave);
  ASSERT_EQ(back->events.size(), r.events.size());
  EXPECT_EQ(back->events[1].x, 700.5f);
  EXPECT_EQ(back->events[3].key, 3);
  EXPECT_EQ(back->events[4].widget, "Canvas/Game Over Panel/Try Again");
  EXPECT_EQ(back->events[5].kind, app::InputEvent::Kind::CloseAdvert);

  std::ofstream(path) << "ankh-replay 1\nbuild x\nseed 1\nseconds 1\nframe-seconds 0.1\nsave -\n3 dance\nend\n";
  EXPECT_FALSE(app::ReadRecording(path, error));
  EXPECT_NE(error.find("dance"), std::string::npos);
  fs::remove(path);
}

// The summary without the save's path, which names each session's own temporary folder.
std::string WithoutPath(const std::string& json) {
  return std::regex_replace(json, std::regex(",\"savePath\":\"[^\"]*\""), "");
}

TEST(Replay, ReproducesTheRunItRecorded) {
  app::Options options;
  options.headless = true;
  options.seconds = 60.0;
  options.bot = app::BotSkill::Human;
  const std::string first = app::MakeTemporaryDataDirectory();
  app::Summary original;
  app::Recording recording;
  {
    // One engine at a time: class-wide handles are the process's, so the recorded session
    // ends before the replay starts.
    app::Session recorded(options, first, 1234);
    original = recorded.Run();
    recording = recorded.Recorded();
  }
  EXPECT_FALSE(recording.events.empty());  // the autopilot played
  EXPECT_GT(original.gold, 0);

  const std::string second = app::MakeTemporaryDataDirectory();
  app::Options replayOptions;
  replayOptions.headless = true;
  app::Session replay(replayOptions, second, 1);
  replay.UseReplay(recording);
  const app::Summary again = replay.Run();
  EXPECT_EQ(WithoutPath(again.ToJson()), WithoutPath(original.ToJson()));
  EXPECT_GT(original.frames, 0u);
  fs::remove_all(first);
  fs::remove_all(second);
}

}  // namespace
}  // namespace apptest
