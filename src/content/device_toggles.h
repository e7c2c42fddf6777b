// device_toggles.h: the settings panel's device switches, shown only where the host says the
// device can use them: the picture ("Picture: Balanced", a click steps battery, balanced, sharp)
// and vibration ("Vibration: On"), and, on every device, whether a crash shakes and flashes the
// picture ("Reduce motion: Off"). Each click plays the click sound, as the sound switches do.
// Depends on: engine (device settings, widgets), sound_toggles.h (the labels' wording).
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/device_settings.h"
#include "engine/handle.h"
#include "engine/widgets.h"

namespace content {

class DeviceToggles : public engine::Component {
 public:
  engine::Ref<engine::Text> pictureLabel;
  engine::Ref<engine::Text> vibrationLabel;
  engine::Ref<engine::Text> motionLabel;

  // The host says what the device can do after the level is built: the buttons follow whenever
  // the panel is shown.
  void OnEnable() override { Refresh(); }

  void StepPicture();
  void ToggleVibration();
  void ToggleReduceMotion();
  void Refresh();

  static const char* PictureName(engine::PictureChoice choice);
};

}  // namespace content
