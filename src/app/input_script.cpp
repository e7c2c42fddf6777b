// input_script.cpp: applying a script's events to the engine, and writing and reading replay
// files (input_script.h). A file is read whole or refused, never half-read.
// Depends on: input_script.h, options.h (numbers and their playable ranges), engine (the house
// advert service), game/data/save_file.h (one-line quoting), POSIX (the check of a place to
// record to).
#include "app/input_script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "app/options.h"
#include "engine/local_ad_service.h"
#include "game/data/save_file.h"

#ifndef ANKH_BUILD_ID
// Stands in when the build passes no identifier, so BuildId and the header of a recording still
// have a word to show.
#define ANKH_BUILD_ID "unknown"
#endif

namespace app {
namespace {

// These words are part of the replay format: WriteRecording puts them in the file and KindOf looks
// them up, so changing one makes recordings that already hold it unreadable.
const char* KindName(InputEvent::Kind k) {
  switch (k) {
    case InputEvent::Kind::MouseDown: return "mouse-down";
    case InputEvent::Kind::MouseMove: return "mouse-move";
    case InputEvent::Kind::MouseUp: return "mouse-up";
    case InputEvent::Kind::KeyDown: return "key-down";
    case InputEvent::Kind::KeyUp: return "key-up";
    case InputEvent::Kind::Click: return "click";
    case InputEvent::Kind::CloseAdvert: return "close-advert";
  }
  return "?";
}

// Searches by KindName's own words, so writing and reading cannot disagree on a spelling. A new
// kind must join this list too, or it would be written but refused when read back.
std::optional<InputEvent::Kind> KindOf(const std::string& name) {
  for (auto k : {InputEvent::Kind::MouseDown, InputEvent::Kind::MouseMove, InputEvent::Kind::MouseUp,
                 InputEvent::Kind::KeyDown, InputEvent::Kind::KeyUp, InputEvent::Kind::Click,
                 InputEvent::Kind::CloseAdvert})
    if (name == KindName(k)) return k;
  return std::nullopt;
}

// Two digits a byte, high half first: 63 becomes "3f". No bytes give an empty string.
std::string Hex(const std::vector<std::uint8_t>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (std::uint8_t b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Undoes Hex: "3f" is 3 * 16 + 15 = 63. An odd length or a character that is no hex digit refuses
// the whole text, while an empty text gives an empty vector, not nullopt.
std::optional<std::vector<std::uint8_t>> Unhex(const std::string& text) {
  if (text.size() % 2) return std::nullopt;
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    out.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return out;
}

// A line without the carriage return a mailed bug report may have gained.
bool ReadLine(std::istream& in, std::string& line) {
  if (!std::getline(in, line)) return false;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

// Writes to `out` only when the text is accepted.
bool ScreenCoordinate(const std::string& text, float& out) {
  double v = 0.0;
  if (!ParseNumber(text, v) || !std::isfinite(v)) return false;
  out = static_cast<float>(v);
  return true;
}

// One event line, read whole: every value a number written in full and nothing after the last.
std::optional<InputEvent> ParseEvent(const std::string& line) {
  std::istringstream s(line);
  std::string frame, kind;
  InputEvent e;
  if (!(s >> frame >> kind) || !ParseNumber(frame, e.frame)) return std::nullopt;
  const auto k = KindOf(kind);
  if (!k) return std::nullopt;
  e.kind = *k;
  if (e.kind == InputEvent::Kind::Click) {
    // The path is the rest of the line, not one word, because object names may hold spaces, as
    // "Play Button" does.
    std::getline(s >> std::ws, e.widget);
    if (e.widget.empty()) return std::nullopt;
    return e;
  }
  // All remaining words are gathered before any is judged, so one value too many is refused as
  // surely as one too few.
  std::vector<std::string> values;
  for (std::string v; s >> v;) values.push_back(v);
  switch (e.kind) {
    case InputEvent::Kind::KeyDown:
    case InputEvent::Kind::KeyUp:
      if (values.size() != 1 || !ParseNumber(values[0], e.key)) return std::nullopt;
      break;
    case InputEvent::Kind::CloseAdvert:
      if (!values.empty()) return std::nullopt;
      break;
    // Only the three mouse kinds get here, each with an x and a y; a click has already returned.
    default:
      if (values.size() != 2 || !ScreenCoordinate(values[0], e.x) || !ScreenCoordinate(values[1], e.y))
        return std::nullopt;
  }
  return e;
}

}  // namespace

const char* BuildId() { return ANKH_BUILD_ID; }

// Climbs from the object to its root, putting each parent in front: a "Play" under "Panel" gives
// "Panel/Play". Siblings of the same name share a path.
std::string PathOf(const engine::GameObject& object) {
  std::string path = object.name;
  for (const engine::GameObject* p = object.parent(); p; p = p->parent()) path = p->name + "/" + path;
  return path;
}

// Where several live objects share a path, the first in the engine's order wins. Inactive objects
// and those about to be destroyed are passed over, so the result can be null.
engine::GameObject* FindByPath(const engine::Engine& engine, const std::string& path) {
  for (const auto& o : engine.objects())
    if (o->activeInHierarchy() && !o->IsDestroyPending() && PathOf(*o) == path) return o.get();
  return nullptr;
}

void Apply(engine::Engine& engine, const InputEvent& e) {
  engine::Input& in = engine.input();
  const engine::Vec2 at(e.x, e.y);
  switch (e.kind) {
    case InputEvent::Kind::MouseDown: in.MouseDown(at); break;
    case InputEvent::Kind::MouseMove: in.MouseMove(at); break;
    case InputEvent::Kind::MouseUp: in.MouseUp(at); break;
    case InputEvent::Kind::KeyDown: in.KeyDown(static_cast<engine::Key>(e.key)); break;
    case InputEvent::Kind::KeyUp: in.KeyUp(static_cast<engine::Key>(e.key)); break;
    case InputEvent::Kind::Click:
      // A click whose widget is not there at this moment does nothing.
      if (engine::GameObject* w = FindByPath(engine, e.widget)) {
        // The whole press goes straight to the widget, in the order down, up, click, with no
        // screen position involved.
        in.QueuePointer(*w, engine::PointerEvent::Down);
        in.QueuePointer(*w, engine::PointerEvent::Up);
        in.QueuePointer(*w, engine::PointerEvent::Click);
      }
      break;
    case InputEvent::Kind::CloseAdvert:
      // With any other advert service the cast gives null and the event has no effect.
      if (auto* house = dynamic_cast<engine::LocalAdService*>(&engine.ads())) house->Close();
      break;
  }
}

bool WriteRecording(const std::string& path, const Recording& r) {
  std::ofstream out(path);
  if (!out) return false;
  // Seventeen significant digits are enough for any double to read back as the same value, so a
  // replay runs with the very same seconds and coordinates.
  out.precision(17);
  // ReadRecording expects these six lines in exactly this order.
  out << "ankh-replay 1\n"
      << "build " << r.build << "\n"
      << "seed " << r.seed << "\n"
      << "seconds " << r.seconds << "\n"
      << "frame-seconds " << r.frameSeconds << "\n"
      << "save " << (r.startingSave ? Hex(*r.startingSave) : std::string("-")) << "\n";
  for (const InputEvent& e : r.events) {
    out << e.frame << ' ' << KindName(e.kind);
    switch (e.kind) {
      case InputEvent::Kind::KeyDown:
      case InputEvent::Kind::KeyUp: out << ' ' << e.key; break;
      case InputEvent::Kind::Click: out << ' ' << e.widget; break;
      case InputEvent::Kind::CloseAdvert: break;
      default: out << ' ' << e.x << ' ' << e.y;
    }
    out << '\n';
  }
  // Marks the file as complete; without it ReadRecording takes the recording for one cut short.
  out << "end\n";
  return static_cast<bool>(out);
}

// Every nullopt comes with a reason in `error` that names the path.
std::optional<Recording> ReadRecording(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  Recording r;
  std::string line, word;
  // Takes the next line, checks that its first word is `name` and hands over the rest, which may
  // be empty. Each call uses up a line, so the calls must follow the file's order.
  auto header = [&](const char* name, std::string& value) {
    if (!ReadLine(in, line)) return false;
    std::istringstream s(line);
    if (!(s >> word) || word != name) return false;
    std::getline(s >> std::ws, value);
    return true;
  };
  std::string format, seed, seconds, frameSeconds, save;
  if (!ReadLine(in, format) || format != "ankh-replay 1") {
    error = path + " is not a replay this game reads";
    return std::nullopt;
  }
  // The || chain runs left to right and stops at the first failure, so the lines are read in order
  // and the numbers parsed only once all five are in. The build is kept but not compared with this
  // one.
  if (!header("build", r.build) || !header("seed", seed) || !header("seconds", seconds) ||
      !header("frame-seconds", frameSeconds) || !header("save", save) || !ParseNumber(seed, r.seed) ||
      !ParseNumber(seconds, r.seconds) || !ParseNumber(frameSeconds, r.frameSeconds)) {
    error = path + " has a broken header";
    return std::nullopt;
  }
  if (!PlayableSeconds(r.seconds)) {
    error = path + " lasts " + seconds + " seconds; a replay lasts from 0 to 86400";
    return std::nullopt;
  }
  if (!PlayableFrameSeconds(r.frameSeconds)) {
    error = path + " has frames of " + frameSeconds + " seconds; a replay's are from 1/240 to 0.25";
    return std::nullopt;
  }
  // "-" means the recording had no starting save. An empty value is different: it becomes a save
  // of zero bytes, just as WriteRecording writes one.
  if (save != "-") {
    r.startingSave = Unhex(save);
    if (!r.startingSave) {
      error = path + " has a broken starting save";
      return std::nullopt;
    }
  }
  // Lines are counted from 1, the format line's; a bug report's reader goes straight to it.
  for (int number = 7; ReadLine(in, line); ++number) {
    // The only way to succeed; whatever follows the end line is not read.
    if (line == "end") return r;
    const std::string at = " at line " + std::to_string(number) + ": " + game::OneLine(line);
    std::string frame;
    // Looked at before ParseEvent so that a minus sign gets its own message instead of the general
    // one. A blank line yields no word here and is refused below as a broken event.
    if (std::istringstream(line) >> frame && frame[0] == '-') {
      error = path + " has a negative frame" + at;
      return std::nullopt;
    }
    std::optional<InputEvent> e = ParseEvent(line);
    if (!e) {
      error = path + " has a broken event line" + at;
      return std::nullopt;
    }
    // The session plays events in the order of their frames; one out of order would hold back
    // every event after it.
    if (!r.events.empty() && e->frame < r.events.back().frame) {
      // Equal frames are fine: 40, 40, 41 is accepted, while 41 followed by 40 is refused.
      error = path + " has an event before the frame of the one above it" + at;
      return std::nullopt;
    }
    r.events.push_back(std::move(*e));
  }
  error = path + " is cut short: it has no end line";
  return std::nullopt;
}

// Empty when a recording can be written at `path`, otherwise the reason in words.
std::string RecordingPlaceProblem(const std::string& path) {
  // Made and removed again when nothing is there, so a run that is killed leaves no empty file.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  // O_EXCL makes the open succeed only if it created the file, so what is removed here is never a
  // recording that was already there.
  if (fd >= 0) {
    ::close(fd);
    ::unlink(path.c_str());
    return {};
  }
  // Only an existing entry is worth a second look; a missing folder or a refused permission is
  // already the answer.
  if (errno != EEXIST) return std::strerror(errno);
  // Non-blocking, so a pipe with nobody reading it cannot hold the start.
  fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  // There is no O_TRUNC in this open, so an earlier recording keeps its contents through the
  // check. A pipe without a reader fails here.
  if (fd < 0) return std::strerror(errno);
  struct stat st {};
  // Asks about the opened descriptor, not the path, so the answer concerns the very file that was
  // opened. A device or a pipe with a reader opens, but is turned down here.
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  ::close(fd);
  return regular ? std::string() : "it is not a regular file";
}

}  // namespace app
