// The headless host: its command line, recordings, and replays that reproduce a run.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <regex>

#include <sys/stat.h>

#include "app/input_script.h"
#include "app/options.h"
#include "app/session.h"
#include "common/temp_directory.h"
#include "content/gameplay_level.h"
#include "content/levels.h"
#include "engine/scripted_ad_service.h"
#include "game/data/data_management.h"
#include "game/flow/gameplay_controller.h"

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
      {{"--headless", "--bot", "jumper", "--jump-every", "0.35"}, true, true, app::BotSkill::Jumper},
      {{"--headless", "--bot", "jumper", "--jump-every", "random"}, true, true, app::BotSkill::Jumper},
      {{"--headless", "--bot", "jumper", "--jump-every", "0"}, false, false, app::BotSkill::None},
      {{"--headless", "--bot", "jumper", "--jump-every", "often"}, false, false, app::BotSkill::None},
      {{"--replay", "run.replay"}, true, true, app::BotSkill::None},               // replays are headless
      {{"--record-audio", "mix.wav", "--bot"}, true, true, app::BotSkill::Human},  // so is a recorded mix
      {{"--headless", "--frame-seconds", "0.1"}, true, true, app::BotSkill::None},
      {{"--headless", "--frame-seconds", "0.25", "--seconds", "86400"}, true, true, app::BotSkill::None},
      {{"--headless", "--frame-seconds", "0.0041667"}, true, true, app::BotSkill::None},
      {{"--seconds"}, false, false, app::BotSkill::None},
      {{"--seed", "x"}, false, false, app::BotSkill::None},
      {{"--window"}, false, false, app::BotSkill::None},
      // Values that would never end the run, or that are numbers only in part.
      {{"--seconds", "-3"}, false, false, app::BotSkill::None},
      {{"--seconds", "nan"}, false, false, app::BotSkill::None},
      {{"--seconds", "inf"}, false, false, app::BotSkill::None},
      {{"--seconds", "1e300"}, false, false, app::BotSkill::None},
      {{"--seconds", "86401"}, false, false, app::BotSkill::None},
      {{"--seconds", "4x"}, false, false, app::BotSkill::None},
      {{"--seconds", ""}, false, false, app::BotSkill::None},
      {{"--seed", "7junk"}, false, false, app::BotSkill::None},
      {{"--seed", "-1"}, false, false, app::BotSkill::None},
      {{"--seed", " 7"}, false, false, app::BotSkill::None},
      {{"--frame-seconds", "0.004"}, false, false, app::BotSkill::None},
      {{"--frame-seconds", "0.3"}, false, false, app::BotSkill::None},
      {{"--frame-seconds", "0"}, false, false, app::BotSkill::None},
      {{"--frame-seconds", "nan"}, false, false, app::BotSkill::None},
      {{"--frame-seconds", "0.1s"}, false, false, app::BotSkill::None},
      // A replay's starting save would go over the progress in the folder.
      {{"--replay", "run.replay", "--data-dir", "kept"}, false, false, app::BotSkill::None},
      {{"--data-dir", "", "--replay", "run.replay"}, false, false, app::BotSkill::None},
  };
  for (const Case& c : cases) {
    const app::Parsed p = app::ParseOptions(c.args);
    const std::string shown = c.args[0] + (c.args.size() > 1 ? " " + c.args[1] : "");
    EXPECT_EQ(p.error.empty(), c.ok) << shown << ": " << p.error;
    if (!c.ok) continue;
    EXPECT_EQ(p.options.headless, c.headless) << shown;
    EXPECT_EQ(p.options.bot, c.bot) << shown;
  }
  EXPECT_EQ(app::ParseOptions({"--headless", "--seconds", "30", "--seed", "9"}).options.seed, 9u);
  EXPECT_EQ(app::ParseOptions({"--headless"}).options.frameSeconds, 1.0 / 60.0);
  EXPECT_EQ(app::ParseOptions({"--frame-seconds", "0.1"}).options.frameSeconds, 0.1);
  EXPECT_EQ(app::ParseOptions({"--bot", "jumper", "--jump-every", "0.35"}).options.jumpEvery, 0.35);
  EXPECT_EQ(app::ParseOptions({"--bot", "jumper", "--jump-every", "random"}).options.jumpEvery, 0.0);
}

// A screenshot's --seconds is taken only when the shared options take it too.
TEST(Options, TheScreenshotTakesOnlyPlayableSeconds) {
  for (const char* seconds : {"1e300", "nan", "4x"}) {
    std::vector<std::string> args = {"--screenshot", "shot.png", "--seconds", seconds};
    app::WindowOptions window;
    // The window's options are taken first, and args is changed in place. A bad --seconds is no
    // error at this stage; it has to stay in args, so that the shared parser called below on the
    // same list is the one that refuses it.
    EXPECT_EQ(app::TakeWindowOptions(args, window), "") << seconds;
    EXPECT_FALSE(window.screenshotSeconds) << seconds;
    EXPECT_FALSE(app::ParseOptions(args).error.empty()) << seconds;
  }
}

// The drawing benchmark takes a run or the menu at any size; --size and --scene alone have
// nothing to go with, and the start-up one goes alone.
TEST(Options, TheBenchmarksTakeWhatTheyMeasure) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
  };
  const Case cases[] = {
      {{"--bench-render", "--size", "1170x2532", "--scene", "menu"}, true},
      {{"--scene", "run", "--bench-render"}, true},
      {{"--bench-render", "--scene", "gameover"}, false},
      {{"--bench-render", "--screenshot", "shot.png"}, false},
      {{"--size", "1170x2532"}, false},
      {{"--bench-start"}, true},
      {{"--bench-start", "--bench-render"}, false},
  };
  for (const Case& c : cases) {
    // The table is const and TakeWindowOptions removes what it takes from the list it is given, so
    // each row is parsed from a copy.
    std::vector<std::string> args = c.args;
    app::WindowOptions window;
    // The message reads c.args and not the copy, which may be empty by now; back() on an empty
    // vector is undefined.
    EXPECT_EQ(app::TakeWindowOptions(args, window).empty(), c.ok) << c.args[0] << " " << c.args.back();
  }
  std::vector<std::string> args = {"--bench-render", "--size", "1170x2532", "--scene", "menu"};
  app::WindowOptions window;
  ASSERT_EQ(app::TakeWindowOptions(args, window), "");
  // Nothing may be left over, because what remains in the list is what the shared parser would be
  // given next.
  EXPECT_TRUE(args.empty());
  EXPECT_EQ(window.width, 1170);
  EXPECT_EQ(window.height, 2532);
  EXPECT_EQ(window.scene, app::ShotScene::Menu);
}

TEST(Recording, WritesAndReadsBackEveryKindOfEvent) {
  const ankhtest::TempDirectory dir("ankh-recording");
  const std::string path = dir / "run.replay";
  app::Recording r;
  r.build = "abc123";
  r.seed = 77;
  r.seconds = 12.5;
  r.frameSeconds = 0.1;
  // The lowest and highest byte values are both here, so a save that was cut at a zero byte or had
  // its sign mangled would not compare equal below.
  r.startingSave = std::vector<std::uint8_t>{0x00, 0xff, 0x10};
  // The fields are the frame, the kind, x, y, the key and the widget. The widget's path has spaces
  // in it, so a click has to be read to the end of its line and not as a single word. The half in
  // 700.5 shows that positions are not rounded to whole pixels.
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
  // 0.1 has no exact binary form, so this holds only if the file carries enough digits to get the
  // same double back; 12.5 above would survive a shorter form.
  EXPECT_EQ(back->frameSeconds, 0.1);
  EXPECT_EQ(back->startingSave, r.startingSave);
  // The size is asserted, not just expected, because the lines below index into the events.
  ASSERT_EQ(back->events.size(), r.events.size());
  EXPECT_EQ(back->events[1].x, 700.5f);
  EXPECT_EQ(back->events[3].key, 3);
  EXPECT_EQ(back->events[4].widget, "Canvas/Game Over Panel/Try Again");
  EXPECT_EQ(back->events[5].kind, app::InputEvent::Kind::CloseAdvert);

  // The stream is a temporary that replaces the earlier file and closes at the end of this
  // statement, so the text is on disk before it is read. The header is sound, which leaves the
  // unknown event as the reason for refusal, and the error has to quote it.
  std::ofstream(path) << "ankh-replay 1\nbuild x\nseed 1\nseconds 1\nframe-seconds 0.1\nsave -\n3 dance\nend\n";
  EXPECT_FALSE(app::ReadRecording(path, error));
  EXPECT_NE(error.find("dance"), std::string::npos);
}

// What the reader would refuse, or read back as something else, is never written: a recording
// made of a replay can always be played again.
TEST(Recording, WritesOnlyWhatReadsBackTheSame) {
  const ankhtest::TempDirectory dir("ankh-recording");
  const std::string path = dir / "run.replay";
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    app::Recording recording;
  };
  auto with = [](app::InputEvent e) {
    app::Recording r;
    r.events = {e};
    return r;
  };
  app::Recording longSave, controlBuild, unplayable;
  longSave.startingSave = std::vector<std::uint8_t>((std::size_t{1} << 20) + 1);
  controlBuild.build = "abc\n";
  unplayable.seconds = 1e300;
  const Case cases[] = {
      {"an infinite position", with({3, app::InputEvent::Kind::MouseDown, inf, 2, 0, {}})},
      {"a position off any screen", with({3, app::InputEvent::Kind::MouseMove, 5, -2e6f, 0, {}})},
      {"a key the game does not have", with({3, app::InputEvent::Kind::KeyDown, 0, 0, 99, {}})},
      {"a name ending in a carriage return", with({3, app::InputEvent::Kind::Click, 0, 0, 0, "Menu/Play\r"})},
      {"a name starting with a space", with({3, app::InputEvent::Kind::Click, 0, 0, 0, " Menu/Play"})},
      {"a click on nothing", with({3, app::InputEvent::Kind::Click, 0, 0, 0, ""})},
      {"a starting save over 1 MiB", longSave},
      {"a build's name with a newline", controlBuild},
      {"a length never played", unplayable},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(app::WriteRecording(path, c.recording)) << c.what;
    EXPECT_FALSE(fs::exists(path)) << c.what;
    fs::remove(path);
  }
  // Output that does not reach the disk is a failed write, though every line went to the stream.
  if (fs::exists("/dev/full")) {
    EXPECT_FALSE(app::WriteRecording("/dev/full", app::Recording{}));
  }
}

// A replay is read whole or refused: a header value that would never end the replay, or any
// value that is a number only in part, and every event line with something left over.
TEST(Recording, RefusesValuesThatNeverEndOrParseOnlyInPart) {
  const ankhtest::TempDirectory dir("ankh-recording");
  const std::string path = dir / "run.replay";
  struct Case {
    const char* what;
    std::string seed, seconds, frameSeconds, save, events;
    bool ok;
    std::string build = "x";
  };
  // The game reads a save of up to 1 MiB; a replay's starting save is held to the same.
  const std::string largestSave(std::size_t{2} << 20, 'a'), tooLargeSave = largestSave + "00";
  const Case cases[] = {
      {"a sound replay", "7", "4", "0.1", "00ff", "3 mouse-down 1 2\n3 key-down 4\n5 close-advert\n", true},
      {"NaN seconds", "7", "nan", "0.1", "-", "", false},
      {"infinite seconds", "7", "inf", "0.1", "-", "", false},
      {"negative seconds", "7", "-1", "0.1", "-", "", false},
      {"1e300 seconds", "7", "1e300", "0.1", "-", "", false},
      {"seconds 4x", "7", "4x", "0.1", "-", "", false},
      {"seed 7junk", "7junk", "4", "0.1", "-", "", false},
      {"a negative seed", "-1", "4", "0.1", "-", "", false},
      {"frames too short", "7", "4", "0.001", "-", "", false},
      {"frames too long", "7", "4", "1", "-", "", false},
      {"NaN frames", "7", "4", "nan", "-", "", false},
      {"a save in part hex", "7", "4", "0.1", "0x", "", false},
      {"junk after a mouse event", "7", "4", "0.1", "-", "3 mouse-down 1 2 junk\n", false},
      {"a mouse event in part", "7", "4", "0.1", "-", "3 mouse-move 1 2x\n", false},
      {"a NaN position", "7", "4", "0.1", "-", "3 mouse-up nan 2\n", false},
      {"junk after a key", "7", "4", "0.1", "-", "3 key-down 4x\n", false},
      {"junk after an advert's close", "7", "4", "0.1", "-", "3 close-advert now\n", false},
      {"a frame in part", "7", "4", "0.1", "-", "3x mouse-down 1 2\n", false},
      {"a click on nothing", "7", "4", "0.1", "-", "3 click\n", false},
      {"frames out of order", "7", "4", "0.1", "-", "5 key-down 4\n3 key-up 4\n", false},
      {"a negative frame", "7", "4", "0.1", "-", "-5 key-down 4\n", false},
      {"no end line", "7", "4", "0.1", "-", "3 key-down 4\n", false},
      // Each value is checked as the game keeps it: a position as a float, a key as one of the
      // game's keys, a name as text without control characters.
      {"a position past a float's range", "7", "4", "0.1", "-", "3 mouse-down 1e39 2\n", false},
      {"a position past it below", "7", "4", "0.1", "-", "3 mouse-move 2 -3.5e38\n", false},
      {"a position off any screen", "7", "4", "0.1", "-", "3 mouse-up 2000000 2\n", false},
      {"a position at the edge of the range", "7", "4", "0.1", "-", "3 mouse-up -1000000 1000000\n", true},
      {"a key past the last", "7", "4", "0.1", "-", "3 key-down 12\n", false},
      {"a negative key", "7", "4", "0.1", "-", "3 key-up -1\n", false},
      {"a widget's name ending in a carriage return", "7", "4", "0.1", "-", "3 click Menu/Play\r\r\n", false},
      {"a widget's name with an escape", "7", "4", "0.1", "-", "3 click Menu\x1b[2J/Play\n", false},
      {"a widget's name with a tab", "7", "4", "0.1", "-", "3 click Menu\tPlay\n", false},
      {"a build's name with a control character", "7", "4", "0.1", "-", "", false, "abc\x7f"},
      {"a starting save of 1 MiB", "7", "4", "0.1", largestSave, "", true},
      {"a starting save over 1 MiB", "7", "4", "0.1", tooLargeSave, "", false},
  };
  for (const Case& c : cases) {
    const bool ends = std::string(c.what) != "no end line";
    std::ofstream(path) << "ankh-replay 1\nbuild " << c.build << "\nseed " << c.seed << "\nseconds " << c.seconds
                        << "\nframe-seconds " << c.frameSeconds << "\nsave " << c.save << "\n"
                        << c.events << (ends ? "end\n" : "");
    std::string error;
    const auto r = app::ReadRecording(path, error);
    EXPECT_EQ(r.has_value(), c.ok) << c.what << ": " << error;
    if (!c.ok) {
      EXPECT_NE(error.find(path), std::string::npos) << c.what << ": " << error;
    }
  }
}

// A replay's header and then one byte for ever, counting the bytes handed out.
class EndlessReplay : public std::streambuf {
 public:
  EndlessReplay(std::string head, char fill) : chunk_(std::move(head)), fill_(fill) {}
  std::size_t served() const { return served_; }

 protected:
  int_type underflow() override {
    if (served_ > 0) chunk_.assign(4096, fill_);
    served_ += chunk_.size();
    setg(chunk_.data(), chunk_.data(), chunk_.data() + chunk_.size());
    return traits_type::to_int_type(chunk_[0]);
  }

 private:
  std::string chunk_;
  char fill_;
  std::size_t served_ = 0;
};

// However large a replay is, it is read no further than a line's limit past what it holds: a
// starting save over the game's 1 MiB, or any other line over 4096 bytes, is refused there.
TEST(Recording, IsReadNoFurtherThanALinesLimit) {
  const std::string header = "ankh-replay 1\nbuild x\nseed 1\nseconds 1\nframe-seconds 0.1\n";
  struct Case {
    std::string head;
    std::string message;
    std::size_t mostRead;
  };
  const Case cases[] = {
      {header + "save ", " has a starting save larger than the 1048576 bytes the game reads",
       (std::size_t{2} << 20) + 16384},
      {header + "save -\n3 click Menu/", " has a line longer than 4096 bytes at line 7", 16384},
  };
  for (const Case& c : cases) {
    EndlessReplay endless(c.head, 'a');
    std::istream in(&endless);
    std::string error;
    EXPECT_FALSE(app::ReadRecording(in, "endless.replay", error));
    EXPECT_EQ(error, "endless.replay" + c.message);
    EXPECT_LE(endless.served(), c.mostRead) << c.message;
  }
}

// The summary stays one line of JSON whatever the folder's name holds and whatever the score.
// A refused event names its line, counted from the format line, and says what is wrong with it.
TEST(Recording, NamesTheLineOfARefusedEvent) {
  const ankhtest::TempDirectory dir("ankh-recording");
  const std::string path = dir / "run.replay";
  struct Case {
    std::string events, message;
  };
  const Case cases[] = {
      {"3 mouse-down 1 2 junk\n", " has a broken event line at line 7: 3 mouse-down 1 2 junk"},
      {"3 key-down 4\n-5 key-up 4\n", " has a negative frame at line 8: -5 key-up 4"},
      {"3 key-down 4\n 5 key-up 4\n", ""},  // spaced, but whole
      {"5 key-down 4\n5 key-up 4\n3 click Menu/Play\n",
       " has an event before the frame of the one above it at line 9: 3 click Menu/Play"},
      {"3 key-down 4\n3 key-up 4\x1b[2J\n", " has a broken event line at line 8: 3 key-up 4?[2J"},
  };
  for (const Case& c : cases) {
    std::ofstream(path) << "ankh-replay 1\nbuild x\nseed 1\nseconds 1\nframe-seconds 0.1\nsave -\n"
                        << c.events << "end\n";
    std::string error;
    const auto r = app::ReadRecording(path, error);
    EXPECT_EQ(r.has_value(), c.message.empty()) << c.events << error;
    if (!c.message.empty()) {
      // The whole text is compared, so the path, the reason, the line number and the quoted line
      // must all match.
      EXPECT_EQ(error, path + c.message) << c.events;
    }
  }
}

// Where a recording cannot go is told before the run; a place that takes it is left as it was.
TEST(Recording, AskedWhetherItsPlaceTakesItChangesNothing) {
  const ankhtest::TempDirectory dir("ankh-recording");
  fs::create_directories(dir / "folder");
  // Opening a pipe to write normally blocks until something reads it, so a check that simply tried
  // to open the place would hang here. If the pipe were not made, its name would look like a new
  // file's and the last check would mislead.
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  std::ofstream(dir / "old.replay") << "an older recording";
  EXPECT_EQ(app::RecordingPlaceProblem(dir / "new.replay"), "");
  EXPECT_FALSE(fs::exists(dir / "new.replay"));
  EXPECT_EQ(app::RecordingPlaceProblem(dir / "old.replay"), "");
  std::ifstream old(dir / "old.replay");
  // Opening the file for writing in the usual way would have emptied it, which this would show.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(old), {}), "an older recording");
  // In turn: a parent folder that does not exist, a folder where a file should go, and something
  // that is not a regular file.
  for (const char* place : {"missing/run.replay", "folder", "pipe"})
    EXPECT_NE(app::RecordingPlaceProblem(dir / place), "") << place;
}

TEST(Summary, IsOneLineOfJsonForAnyPathAndScore) {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  struct Case {
    std::string path;
    float score, best;
  };
  const Case cases[] = {
      {"/data/a\tb/DataManagement.data", 12.3f, 40.0f},
      {"/data/say \"hi\"\\/DataManagement.data", nan, inf},
      {"/data/h\xc3\xa9ros\n\x01/DataManagement.data", -inf, nan},
  };
  for (const Case& c : cases) {
    app::Summary summary;
    summary.frames = 600;
    summary.seconds = 10.0;
    summary.score = c.score;
    summary.bestScore = c.best;
    summary.savePath = c.path;
    summary.runSeconds = {61.25, 130.5};
    summary.stretchSeconds = {61.25, 130.5};
    summary.encounters = {3, 4, 5};
    summary.adverts = {2, 1};
    const std::string line = summary.ToJson();
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    nlohmann::ordered_json j;
    ASSERT_NO_THROW(j = nlohmann::ordered_json::parse(line)) << line;
    std::vector<std::string> keys;
    for (const auto& item : j.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"frames",
                                              "seconds",
                                              "score",
                                              "bestScore",
                                              "gold",
                                              "keys",
                                              "runsEnded",
                                              "runsEndedOnObstacles",
                                              "continues",
                                              "liveObjects",
                                              "peakLiveObjects",
                                              "runSeconds",
                                              "stretchSeconds",
                                              "afterContinueSeconds",
                                              "encounters",
                                              "adverts",
                                              "runningSeconds",
                                              "missionsDone",
                                              "missionGold",
                                              "savePath",
                                              "saved",
                                              "folderInUse",
                                              "challenge"}));
    EXPECT_EQ(j["runSeconds"], nlohmann::ordered_json::parse("[61.25,130.5]"));
    EXPECT_EQ(j["stretchSeconds"], j["runSeconds"]);
    EXPECT_EQ(j["afterContinueSeconds"], nlohmann::ordered_json::array());
    EXPECT_EQ(j["encounters"], nlohmann::ordered_json::parse(R"({"pillar":3,"barrier":4,"beam":5})"));
    EXPECT_EQ(j["adverts"], nlohmann::ordered_json::parse(R"({"interstitial":2,"rewarded":1})"));
    EXPECT_EQ(j["savePath"], c.path);
    EXPECT_EQ(j["frames"], 600);
    if (std::isfinite(c.score)) {
      EXPECT_NE(line.find("\"score\":12.3000002,"), std::string::npos) << line;  // a float's nine digits
    } else {
      EXPECT_TRUE(j["score"].is_null()) << line;
    }
  }
  // A path whose bytes are not UTF-8 still gives a line that parses.
  app::Summary summary;
  summary.savePath = "/data/\xff\xfe/DataManagement.data";
  EXPECT_NO_THROW(nlohmann::json::parse(summary.ToJson()));
}

// A game over's stretch runs from its run's start, or from the continue before it.
TEST(RunWatcher, TimesEachStretchFromTheRunsStartOrTheContinueBeforeIt) {
  const ankhtest::TempDirectory dir("ankh-session");
  engine::EngineConfig config;
  config.dataDirectory = dir.path();
  config.adService = [](engine::Engine&) { return std::make_unique<engine::ScriptedAdService>(); };
  engine::Engine e(config);
  content::RegisterLevels(e);
  e.LoadLevelNow(content::kGameplayLevel);
  app::RunWatcher watcher;
  auto seconds = [&](double s) {
    for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) {
      e.Frame(1.0 / 60.0);
      watcher.Observe(e);
    }
  };
  seconds(2.0);
  game::GameplayController::instance->GameoverSystem();
  seconds(1.0);
  game::DataManagement::instance->ankhKey = 1;
  game::GameplayController::instance->ContinueButton();
  seconds(3.0);
  game::GameplayController::instance->GameoverSystem();
  seconds(1.0);
  app::Summary s;
  watcher.Fill(s, e);
  EXPECT_EQ(s.continues, 1);
  ASSERT_EQ(s.runSeconds.size(), 2u);
  ASSERT_EQ(s.stretchSeconds.size(), 2u);
  ASSERT_EQ(s.afterContinueSeconds.size(), 1u);
  EXPECT_NEAR(s.runSeconds[1], 5.0, 0.05);
  EXPECT_NEAR(s.stretchSeconds[0], 2.0, 0.05);
  EXPECT_NEAR(s.stretchSeconds[1], 3.0, 0.05);
  EXPECT_EQ(s.afterContinueSeconds[0], s.stretchSeconds[1]);
}

// The summary without the save's path, which names each session's own temporary folder.
std::string WithoutPath(const std::string& json) {
  // The comma before the key goes too, so what is left is still well-formed. The match ends at the
  // first quote after the path opens, so it suits paths without a quote in them.
  return std::regex_replace(json, std::regex(",\"savePath\":\"[^\"]*\""), "");
}

TEST(Replay, ReproducesTheRunItRecorded) {
  app::Options options;
  options.headless = true;
  options.seconds = 60.0;
  options.bot = app::BotSkill::Human;
  const ankhtest::TempDirectory first("ankh-session"), second("ankh-session");
  app::Summary original;
  app::Recording recording;
  {
    // One engine at a time: class-wide handles are the process's, so the recorded session
    // ends before the replay starts.
    app::Session recorded(options, first.path(), 1234);
    recorded.KeepRecording();
    original = recorded.Run();
    recording = recorded.Recorded();
  }
  EXPECT_FALSE(recording.events.empty());  // the autopilot played
  EXPECT_GT(original.gold, 0);

  app::Options replayOptions;
  replayOptions.headless = true;
  app::Session replay(replayOptions, second.path(), 1);
  replay.UseReplay(recording);
  const app::Summary again = replay.Run();
  EXPECT_EQ(WithoutPath(again.ToJson()), WithoutPath(original.ToJson()));
  EXPECT_GT(original.frames, 0u);
}

// A session nobody asked to record keeps none of its input: a day of play would otherwise hold
// every swipe and tap in memory.
TEST(Replay, KeepsNoInputUnlessARecordingWasAskedFor) {
  app::Options options;
  options.headless = true;
  options.seconds = 30.0;
  options.bot = app::BotSkill::Human;
  const ankhtest::TempDirectory dir("ankh-session");
  app::Session session(options, dir.path(), 1234);
  const app::Summary summary = session.Run();
  EXPECT_GT(summary.gold, 0);  // the autopilot played
  EXPECT_TRUE(session.Recorded().events.empty());
}

// Slow frames on purpose: a recording keeps its frame time and its replay plays at it, through
// the file as a bug report would carry it.
TEST(Replay, PlaysAtTheFrameTimeItWasRecordedWith) {
  const ankhtest::TempDirectory dir("ankh-session");
  app::Options options;
  options.headless = true;
  options.seconds = 30.0;
  options.frameSeconds = 0.1;
  options.bot = app::BotSkill::Human;
  const std::string first = dir / "first", second = dir / "second", file = dir / "slow.replay";
  fs::create_directories(first);
  fs::create_directories(second);
  app::Summary original;
  {
    app::Session recorded(options, first, 99);
    recorded.KeepRecording();
    original = recorded.Run();
    ASSERT_TRUE(app::WriteRecording(file, recorded.Recorded()));
  }
  EXPECT_EQ(original.frames, 300u);
  std::string error;
  std::optional<app::Recording> recording = app::ReadRecording(file, error);
  ASSERT_TRUE(recording) << error;
  EXPECT_EQ(recording->frameSeconds, 0.1);
  app::Session replay(app::Options{}, second, 1);
  replay.UseReplay(std::move(*recording));
  EXPECT_EQ(WithoutPath(replay.Run().ToJson()), WithoutPath(original.ToJson()));

  // A replay written by hand at 0.1 s frames: six seconds are sixty frames, not 360.
  std::ofstream(file) << "ankh-replay 1\nbuild x\nseed 1\nseconds 6\nframe-seconds 0.1\nsave -\nend\n";
  recording = app::ReadRecording(file, error);
  ASSERT_TRUE(recording) << error;
  fs::remove_all(second);
  fs::create_directories(second);
  app::Session handWritten(app::Options{}, second, 1);
  handWritten.UseReplay(std::move(*recording));
  const app::Summary s = handWritten.Run();
  EXPECT_EQ(s.frames, 60u);
  EXPECT_DOUBLE_EQ(s.seconds, 6.0);
}

}  // namespace
}  // namespace apptest
