// sound_toggles.h: the settings panel's two switches, sound effects and music, over the
// engine's audio settings; each click plays the click sound, flips one setting and rewrites
// its button's label ("Sound: On", "Music: Off").
// Depends on: engine (audio settings, widgets).
#pragma once

#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/widgets.h"

namespace content {

class SoundToggles : public engine::Component {
 public:
  engine::Ref<engine::Text> soundLabel;
  engine::Ref<engine::Text> musicLabel;

  // The labels follow the settings whenever the panel is shown: the host may have loaded them
  // after the level was built.
  void OnEnable() override { Refresh(); }

  void ToggleSound();
  void ToggleMusic();
  void Refresh();

  static std::string LabelFor(const char* what, bool on);
};

}  // namespace content
