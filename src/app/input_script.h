// input_script.h: a run's input as a script of events, frame by frame: what the autopilot
// does, what a recording keeps and a replay plays back.
//
// A replay file is text: a header (format, build, seed, seconds, frame time, the starting
// save in hex), then one event per line ("<frame> <kind> <values>"), then "end". Widgets are
// named by the path of object names from their root, so a replay clicks the same button in a
// freshly built level. Every value is checked as the game keeps it (a position as a float, a key
// as one of the game's keys, a name as text without control characters), so what a replay
// holds plays as it reads, and a recording of it reads back the same.
// Depends on: nothing but the standard library (the engine's input and advert service in the
// .cpp that applies events; options.h, the game's largest save and save_file.h's one-line
// quoting in input_script_file.cpp, which reads and writes the files).
#pragma once

#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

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

// Screen positions lie within this many pixels of the screen's corner either way: far beyond
// any screen (the largest picture is 8192 pixels across), and near enough that a float keeps
// them to a sixteenth of a pixel.
inline constexpr float kMaxScreenCoordinate = 1.0e6f;
// A replay's lines are at most this long (the starting save's at most twice the game's largest
// save in hex, and this), so a file is read in bounded memory whatever it holds.
inline constexpr std::size_t kMaxReplayLineBytes = 4096;

struct Recording {
  std::string build;
  std::uint64_t seed = 0;
  double seconds = 0.0;
  double frameSeconds = 1.0 / 60.0;
  std::optional<std::vector<std::uint8_t>> startingSave;
  std::vector<InputEvent> events;
};

// Writes the recording as a replay file; refuses (false, and why in `error` when given) a
// recording that would not read back the same, before anything is written, and output that did
// not all reach the file.
bool WriteRecording(std::ostream& out, const Recording& recording, std::string* error = nullptr);
bool WriteRecording(const std::string& path, const Recording& recording, std::string* error = nullptr);
// Why a recording could not be written at the path (a folder that takes no file, something
// other than a regular file there), or empty when it can. Leaves nothing behind.
std::string RecordingPlaceProblem(const std::string& path);
// The recording, or an error line naming the file: read whole or refused, never in part.
std::optional<Recording> ReadRecording(const std::string& path, std::string& error);
// The same from a stream, `name` standing for the file in the error line.
std::optional<Recording> ReadRecording(std::istream& in, const std::string& name, std::string& error);

// Identifies this build of the game (its commit), so a replay made by another says so.
const char* BuildId();
// The game's version, as the project names it ("1.0.0").
const char* Version();

}  // namespace app
