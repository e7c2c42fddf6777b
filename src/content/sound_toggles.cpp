// sound_toggles.cpp: the two switches of the settings panel.
// Depends on: sound_toggles.h, engine, game (flow run handlers: the click).
#include "content/sound_toggles.h"

#include "engine/engine.h"
#include "game/flow/run_handlers.h"

namespace content {

std::string SoundToggles::LabelFor(const char* what, bool on) {
  std::string label = what;
  label += on ? ": On" : ": Off";
  return label;
}

void SoundToggles::ToggleSound() {
  // The click goes out under the new setting: heard when sound comes on, not when it goes off.
  game::PlayClick();
  engine::AudioSettings& settings = engine().audioSettings();
  settings.sound = !settings.sound;
  Refresh();
}

void SoundToggles::ToggleMusic() {
  game::PlayClick();
  engine::AudioSettings& settings = engine().audioSettings();
  settings.music = !settings.music;
  Refresh();
}

void SoundToggles::Refresh() {
  const engine::AudioSettings& settings = engine().audioSettings();
  if (engine::Text* label = soundLabel.get()) label->text = LabelFor("Sound", settings.sound);
  if (engine::Text* label = musicLabel.get()) label->text = LabelFor("Music", settings.music);
}

}  // namespace content
