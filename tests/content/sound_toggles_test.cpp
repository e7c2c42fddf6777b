// sound_toggles_test.cpp: the settings panel's sound and music switches flip the engine's audio
// settings, say so on their labels, and click like every other button.
// Depends on: level_fixture.h (the real "Menu" level), content/sound_toggles.h.
#include <gtest/gtest.h>

#include <string>

#include "content/sound_toggles.h"
#include "engine/audio.h"
#include "level_fixture.h"

namespace contenttest {
namespace {

using SoundTogglesTest = LevelTest;

TEST_F(SoundTogglesTest, EachButtonFlipsItsOwnSettingAndLabelWithAClick) {
  Frames(1);
  Click(*Named("Settings Button"));
  ASSERT_TRUE(Named("Sound Button")->activeInHierarchy());
  EXPECT_EQ(LabelOf("Sound Button"), "Sound: On");
  EXPECT_EQ(LabelOf("Music Button"), "Music: On");

  struct Step {
    const char* button;
    engine::AudioSettings after;
    const char* soundLabel;
    const char* musicLabel;
  };
  const Step steps[] = {
      {"Sound Button", {false, true}, "Sound: Off", "Music: On"},
      {"Music Button", {false, false}, "Sound: Off", "Music: Off"},
      {"Sound Button", {true, false}, "Sound: On", "Music: Off"},
      {"Music Button", {true, true}, "Sound: On", "Music: On"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.button);
    const std::uint64_t clicks = Clicks();
    Click(*Named(step.button));
    EXPECT_EQ(e->audioSettings(), step.after);
    EXPECT_EQ(LabelOf("Sound Button"), step.soundLabel);
    EXPECT_EQ(LabelOf("Music Button"), step.musicLabel);
    EXPECT_EQ(Clicks(), clicks + 1);
  }
}

TEST_F(SoundTogglesTest, LabelsShowSettingsLoadedAfterTheLevelWasBuilt) {
  // The host reads its settings file once the first level stands.
  e->audioSettings() = {true, false};
  Frames(1);
  Click(*Named("Settings Button"));
  EXPECT_EQ(LabelOf("Sound Button"), "Sound: On");
  EXPECT_EQ(LabelOf("Music Button"), "Music: Off");
}

}  // namespace
}  // namespace contenttest
