// device_toggles.cpp: the picture, vibration and reduce-motion switches of the settings panel.
// Depends on: device_toggles.h, sound_toggles.h, engine, game (flow run handlers: the click).
#include "content/device_toggles.h"

#include "content/sound_toggles.h"
#include "engine/engine.h"
#include "game/flow/run_handlers.h"

namespace content {

// Each click plays its sound, changes one field of the engine's device settings through a
// reference, then calls Refresh. Refresh rewrites the labels from those settings, so a label holds
// no state of its own. It also hides the picture and vibration buttons where the device lacks the
// feature.
const char* DeviceToggles::PictureName(engine::PictureChoice choice) {
  switch (choice) {
    case engine::PictureChoice::Battery: return "Battery";
    case engine::PictureChoice::Sharp: return "Sharp";
    default: return "Balanced";
  }
}

void DeviceToggles::StepPicture() {
  game::PlayClick();
  engine::PictureChoice& picture = engine().deviceSettings().picture;
  // The step wraps: 2 + 1 gives 3, and 3 % 3 is 0. It needs the choices numbered 0 to 2 without
  // gaps.
  picture = static_cast<engine::PictureChoice>((static_cast<int>(picture) + 1) % 3);
  Refresh();
}

void DeviceToggles::ToggleVibration() {
  game::PlayClick();
  bool& vibration = engine().deviceSettings().vibration;
  vibration = !vibration;
  Refresh();
}

void DeviceToggles::ToggleReduceMotion() {
  game::PlayClick();
  bool& reduce = engine().deviceSettings().reduceMotion;
  reduce = !reduce;
  Refresh();
}

namespace {

// The label sits on its button: the button goes with it.
void ShowButtonOf(engine::Text& label, bool shown) {
  if (engine::GameObject* button = label.gameObject().parent()) button->SetActive(shown);
}

}  // namespace

// An unset label is skipped along with its button. Reduce motion has no feature test, so its
// button is left as it is.
void DeviceToggles::Refresh() {
  const engine::DeviceSettings& settings = engine().deviceSettings();
  const engine::DeviceFeatures& features = engine().deviceFeatures();
  if (engine::Text* label = pictureLabel.get()) {
    label->text = std::string("Picture: ") + PictureName(settings.picture);
    ShowButtonOf(*label, features.pictureChoice);
  }
  if (engine::Text* label = vibrationLabel.get()) {
    label->text = SoundToggles::LabelFor("Vibration", settings.vibration);
    ShowButtonOf(*label, features.vibration);
  }
  if (engine::Text* label = motionLabel.get())
    label->text = SoundToggles::LabelFor("Reduce motion", settings.reduceMotion);
}

}  // namespace content
