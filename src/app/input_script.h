// input_script.h: a run's input as a script of events, frame by frame: what the autopilot
// does, what a recording keeps and a replay plays back.
//
// A replay file is text: a header (format, build, seed, seconds, frame time, the starting
// save in hex), then one event per line ("<frame> <kind> <values>"), then "end". Widgets are
// named by the path of object names from their root, so a replay clicks the same button in a
// freshly built level.
// Depends on: engine.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"

namespace app {

struct InputEvent {
  enum class Kind { MouseDown, MouseMove, MouseUp, KeyDown, KeyUp, Click, CloseAdvert };
  std::uint64_t frame = 0;
  Kind kind = Kind::MouseDown;
  float x = 0.0f, y = 0.0f;  // screen pixels, y up
  int key = 0;               // engine::Key
  std::string widget;        // path of object names, for Click
};

// Does what the event says to the engine's input (or to the advertising service).
void Apply(engine::Engine& engine, const InputEvent& event);
// The path naming a widget, and the live widget a path names (or none).
std::string PathOf(const engine::GameObject& object);
engine::GameObject* FindByPath(const engine::Engine& engine, const std::string& path);

struct Recording {
  std::string build;
  std::uint64_t seed = 0;
  double seconds = 0.0;
  double frameSeconds = 1.0 / 60.0;
  std::optional<std::vector<std::uint8_t>> startingSave;
  std::vector<InputEvent> events;
};

bool WriteRecording(const std::string& path, const Recording& recording);
// Why a recording could not be written at the path (a folder that takes no file, something
// other than a regular file there), or empty when it can. Leaves nothing behind.
std::string RecordingPlaceProblem(const std::string& path);
// The recording, or an error line.
std::optional<Recording> ReadRecording(const std::string& path, std::string& error);

// Identifies this build of the game, so a replay made by another says so.
const char* BuildId();

}  // namespace app
