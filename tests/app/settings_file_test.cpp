// settings_file_test.cpp: the settings file (sound, music, picture, vibration and the moves the
// first runs' hints no longer teach), and its move from beside the save.
// Depends on: app/settings_file.h, common/temp_directory.h, GoogleTest.
#include "app/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/temp_directory.h"

namespace {

namespace fs = std::filesystem;

// Sound, music and the moves made, with the picture and vibration at their defaults.
app::Settings Made(bool sound, bool music, engine::MovesMade moves) {
  app::Settings settings;
  settings.sound = sound;
  settings.music = music;
  settings.moves = moves;
  return settings;
}

struct SettingsFileTest : testing::Test {
  const ankhtest::TempDirectory folder{"ankh-settings"};
  const std::string dir = folder.path();
  void Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(dir + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
};

TEST_F(SettingsFileTest, RoundTripsEveryCombinationAndLeavesTheSaveAndNoTempFile) {
  const std::string save("\x00\x01\x02save record\xff", 15);
  Write("DataManagement.data", save);
  using engine::PictureChoice;
  for (const app::Settings s : {app::Settings{false, false, {}, PictureChoice::Battery, false},
                                app::Settings{true, false, {}, PictureChoice::Sharp, true},
                                app::Settings{false, true, {}, PictureChoice::Balanced, false},
                                app::Settings{true, true, {}, PictureChoice::Battery, true}}) {
    SCOPED_TRACE(testing::Message() << "sound " << s.sound << " music " << s.music << " picture "
                                    << static_cast<int>(s.picture) << " vibration " << s.vibration);
    ASSERT_TRUE(app::SaveSettings(dir, s));
    EXPECT_EQ(app::LoadSettings(dir), s);
  }
  EXPECT_EQ(Read("DataManagement.data"), save);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"DataManagement.data", app::kSettingsFileName}));
}

TEST_F(SettingsFileTest, MissingOrOddFilesGiveTheDefaults) {
  EXPECT_EQ(app::LoadSettings(dir), app::Settings{});
  EXPECT_EQ(app::LoadSettings(dir + "/no such directory"), app::Settings{});
  const char* const odd[] = {
      "sound=off\nmusic=maybe\n",  // a value it does not know
      "sound=off\nvolume=3\n",     // a key it does not know
      "sound off\n",               // no '='
      "\x89PNG\r\n\x1a\n\0\0\0",   // something else entirely
      "sound=OFF\n",               // values are lower case
      "picture=on\n",              // a switch's value for the picture
      "vibration=sharp\n",         // and the picture's for a switch
  };
  for (const char* text : odd) {
    SCOPED_TRACE(text);
    Write(app::kSettingsFileName, text);
    EXPECT_EQ(app::LoadSettings(dir), app::Settings{});
  }
  Write(app::kSettingsFileName, std::string(4096, 'x'));
  EXPECT_EQ(app::LoadSettings(dir), app::Settings{});
  // Not garbled: hand-edited with Windows line ends and a blank line, one key left out.
  Write(app::kSettingsFileName, "music=off\r\n\r\npicture=sharp\r\n");
  EXPECT_EQ(app::LoadSettings(dir), (app::Settings{true, false, {}, engine::PictureChoice::Sharp, true}));
}

// The hints' moves: each subset round trips on one line, in a fixed order; an old file without
// the line teaches every move; a line that is not such a list throws the file out whole.
TEST_F(SettingsFileTest, KeepsTheMovesMadeOnOneLine) {
  for (int bits = 0; bits < 8; ++bits) {
    const app::Settings s = Made(bits != 3, true, {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0});
    SCOPED_TRACE(bits);
    ASSERT_TRUE(app::SaveSettings(dir, s));
    EXPECT_EQ(app::LoadSettings(dir), s);
  }
  ASSERT_TRUE(app::SaveSettings(dir, Made(true, false, {true, false, true})));
  EXPECT_EQ(Read(app::kSettingsFileName),
            "sound=on\nmusic=off\npicture=balanced\nvibration=on\nmoves-made=sideways,down\n");
  ASSERT_TRUE(app::SaveSettings(dir, Made(true, true, {})));
  EXPECT_EQ(Read(app::kSettingsFileName), "sound=on\nmusic=on\npicture=balanced\nvibration=on\nmoves-made=\n");

  Write(app::kSettingsFileName, "sound=off\nmusic=on\n");
  EXPECT_EQ(app::LoadSettings(dir), (Made(false, true, {})));
  Write(app::kSettingsFileName, "moves-made=up\n");
  EXPECT_EQ(app::LoadSettings(dir), (Made(true, true, {false, true, false})));
  for (const char* odd : {"moves-made=jump\n", "moves-made=up,sideways\n", "moves-made=up,\n", "moves-made=,up\n",
                          "moves-made=up,up\n", "moves-made=UP\n", "sound=off\nmoves-made=upx\n"}) {
    SCOPED_TRACE(odd);
    Write(app::kSettingsFileName, odd);
    EXPECT_EQ(app::LoadSettings(dir), app::Settings{});
  }
}

// Neither is opened: opening a pipe would wait for a writer, and the window with it. Nor is one
// replaced: a save moves it aside first, as the progress's own save does.
TEST_F(SettingsFileTest, APipeOrAFolderInItsPlaceGivesTheDefaultsAtOnce) {
  const std::string path = dir + "/" + app::kSettingsFileName;
  ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
  EXPECT_EQ(app::LoadSettings(dir), app::Settings{});
  testing::internal::CaptureStderr();
  ASSERT_TRUE(app::SaveSettings(dir, Made(false, false, {})));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("is a FIFO (named pipe), not a regular file; kept as " + path +
                                                        ".bad"),
            std::string::npos);
  EXPECT_EQ(fs::status(path + ".bad").type(), fs::file_type::fifo);
  EXPECT_EQ(app::LoadSettings(dir), (Made(false, false, {})));
  fs::remove(path);
  fs::create_directories(path + "/inside");
  EXPECT_EQ(app::LoadSettings(dir), app::Settings{});
}

TEST_F(SettingsFileTest, AnUnwritableDirectoryFailsAndLeavesTheOldFile) {
  ASSERT_TRUE(app::SaveSettings(dir, Made(false, true, {})));
  testing::internal::CaptureStderr();
  EXPECT_FALSE(app::SaveSettings(dir + "/no such directory", Made(true, true, {})));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("the settings cannot be saved (No such file or directory)"),
            std::string::npos);
  // A directory in the way of the file is moved aside whole, never replaced, and the settings
  // written in its place; no temporary file stays.
  fs::create_directories(dir + "/blocked/" + app::kSettingsFileName + "/inside");
  testing::internal::CaptureStderr();
  EXPECT_TRUE(app::SaveSettings(dir + "/blocked", Made(true, false, {})));
  testing::internal::GetCapturedStderr();
  EXPECT_TRUE(fs::is_directory(dir + "/blocked/" + app::kSettingsFileName + ".bad/inside"));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir + "/blocked"), fs::directory_iterator()), 2);
  EXPECT_EQ(app::LoadSettings(dir + "/blocked"), (Made(true, false, {})));
  EXPECT_EQ(app::LoadSettings(dir), (Made(false, true, {})));
}

// A host's settings while it runs: a choice made while the folder cannot take it is written once
// it can, the game still running; the failure is told once. A temporary file left by a writer
// killed before its rename goes at the next load, and only that.
TEST_F(SettingsFileTest, AChoiceMadeWhileTheFolderCannotTakeItIsWrittenOnceItCan) {
  engine::Engine engine;
  const std::string folder = dir + "/config";
  app::SettingsKeeper keeper(folder, app::Settings{});
  { std::ofstream(folder) << "a file where the folder goes"; }
  testing::internal::CaptureStderr();
  engine.audioSettings().music = false;
  for (int frame = 0; frame < 3; ++frame) keeper.Follow(engine);
  engine.movesMade().up = true;
  for (int frame = 0; frame < 3; ++frame) keeper.Follow(engine);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find(": the settings cannot be saved"), std::string::npos) << said;
  EXPECT_FALSE(keeper.saved());

  fs::remove(folder);
  keeper.Follow(engine);
  EXPECT_TRUE(keeper.saved());
  EXPECT_EQ(app::LoadSettings(folder), app::SettingsOf(engine));

  std::ofstream(folder + "/settings.txt.tmp-Ab12Cd") << "sound=on\n";
  std::ofstream(folder + "/settings.txt.old") << "sound=on\n";
  EXPECT_EQ(app::LoadSettings(folder), app::SettingsOf(engine));
  EXPECT_FALSE(fs::exists(folder + "/settings.txt.tmp-Ab12Cd"));
  EXPECT_TRUE(fs::exists(folder + "/settings.txt.old"));
}

}  // namespace

// Settings kept beside the save by earlier versions move once to the configuration folder
// (made when missing); the save stays. Settings already there win, and an odd old file is
// left where it is.
TEST_F(SettingsFileTest, OldSettingsBesideTheSaveMoveOnceToTheConfigurationFolder) {
  const std::string data = dir + "/data", config = dir + "/config/ankh-runner";
  const struct {
    const char* what;
    const char* old;      // beside the save, or null
    const char* current;  // in the configuration folder, or null
    app::Settings loaded;
    bool oldStays;
  } cases[] = {
      {"moved", "sound=off\nmusic=on\n", nullptr, Made(false, true, {}), false},
      {"the new place wins", "sound=off\nmusic=off\n", "sound=on\nmusic=off\n", Made(true, false, {}), true},
      {"an odd old file stays", "volume=11\n", nullptr, Made(true, true, {}), true},
      {"nothing anywhere", nullptr, nullptr, Made(true, true, {}), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir + "/data");
    fs::remove_all(dir + "/config");
    fs::create_directories(data);
    std::ofstream(data + "/DataManagement.data") << "save";
    if (c.old) std::ofstream(data + "/settings.txt") << c.old;
    if (c.current) {
      fs::create_directories(config);
      std::ofstream(config + "/settings.txt") << c.current;
    }
    EXPECT_EQ(app::LoadSettingsMovingOld(config, data), c.loaded);
    EXPECT_EQ(fs::exists(data + "/settings.txt"), c.oldStays);
    EXPECT_TRUE(fs::exists(data + "/DataManagement.data"));
    if (c.old && !c.oldStays) {
      EXPECT_EQ(app::LoadSettings(config), c.loaded);
    }
  }
}

TEST(SettingsDirectory, IsTheConfigurationFolderUnlessTheDataFolderWasGiven) {
  const char* saved = std::getenv("XDG_CONFIG_HOME");
  const std::string old = saved ? saved : "";
  ::setenv("XDG_CONFIG_HOME", "/config-home", 1);
  EXPECT_EQ(app::SettingsDirectory(false, "/data"), "/config-home/ankh-runner");
  EXPECT_EQ(app::SettingsDirectory(true, "/given"), "/given");
  if (saved) ::setenv("XDG_CONFIG_HOME", old.c_str(), 1);
  else ::unsetenv("XDG_CONFIG_HOME");
}

namespace {

// Reduce motion: written only when on, so a file without it reads as before; "off" reads too.
TEST_F(SettingsFileTest, KeepsReduceMotionOnALineOfItsOwn) {
  app::Settings s;
  s.reduceMotion = true;
  ASSERT_TRUE(app::SaveSettings(dir, s));
  EXPECT_EQ(Read(app::kSettingsFileName),
            "sound=on\nmusic=on\npicture=balanced\nvibration=on\nmoves-made=\nreduce-motion=on\n");
  EXPECT_EQ(app::LoadSettings(dir), s);
  Write(app::kSettingsFileName, "reduce-motion=off\n");
  EXPECT_FALSE(app::LoadSettings(dir).reduceMotion);
  Write(app::kSettingsFileName, "reduce-motion=yes\nmusic=off\n");
  EXPECT_TRUE(app::LoadSettings(dir).music) << "an odd value throws the file out, as for any switch";

  engine::Engine e;
  app::ApplySettings(s, e);
  EXPECT_TRUE(e.deviceSettings().reduceMotion);
  EXPECT_EQ(app::SettingsOf(e), s);
}

}  // namespace
