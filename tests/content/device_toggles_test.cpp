// device_toggles_test.cpp: the settings panel's picture and vibration switches appear only where
// the host says the device can use them, step the engine's device settings, say so on their
// labels, and click like every other button.
// Depends on: level_fixture.h (the real "Menu" level), content/device_toggles.h.
#include <gtest/gtest.h>

#include <string>

#include "content/device_toggles.h"
#include "engine/device_settings.h"
#include "level_fixture.h"

namespace contenttest {
namespace {

using DeviceTogglesTest = LevelTest;

TEST_F(DeviceTogglesTest, AWindowShowsNeitherSwitch) {
  Frames(1);
  Click(*Named("Settings Button"));
  ASSERT_TRUE(Named("Sound Button")->activeInHierarchy());
  EXPECT_FALSE(Named("Picture Button")->activeInHierarchy());
  EXPECT_FALSE(Named("Vibration Button")->activeInHierarchy());
}

TEST_F(DeviceTogglesTest, OnAPhoneThePictureStepsRoundAndVibrationFlipsEachWithAClick) {
  // The host says what the device can do, and loads the file, once the first level stands.
  e->deviceFeatures() = {true, true};
  e->deviceSettings().vibration = false;
  Frames(1);
  Click(*Named("Settings Button"));
  ASSERT_TRUE(Named("Picture Button")->activeInHierarchy());
  ASSERT_TRUE(Named("Vibration Button")->activeInHierarchy());
  EXPECT_EQ(LabelOf("Picture Button"), "Picture: Balanced");
  EXPECT_EQ(LabelOf("Vibration Button"), "Vibration: Off");

  using engine::PictureChoice;
  const std::pair<PictureChoice, const char*> steps[] = {
      {PictureChoice::Sharp, "Picture: Sharp"},
      {PictureChoice::Battery, "Picture: Battery"},
      {PictureChoice::Balanced, "Picture: Balanced"},
  };
  for (const auto& [picture, label] : steps) {
    const std::uint64_t clicks = Clicks();
    Click(*Named("Picture Button"));
    EXPECT_EQ(e->deviceSettings().picture, picture);
    EXPECT_EQ(LabelOf("Picture Button"), label);
    EXPECT_EQ(Clicks(), clicks + 1);
  }
  const std::uint64_t clicks = Clicks();
  Click(*Named("Vibration Button"));
  EXPECT_TRUE(e->deviceSettings().vibration);
  EXPECT_EQ(LabelOf("Vibration Button"), "Vibration: On");
  EXPECT_EQ(Clicks(), clicks + 1);
  EXPECT_EQ(e->deviceSettings().picture, PictureChoice::Balanced);
}

}  // namespace
}  // namespace contenttest
