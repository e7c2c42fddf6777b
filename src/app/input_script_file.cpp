// input_script_file.cpp: writing and reading replay files (input_script.h). A file is read whole
// or refused, never half-read, a line at a time and never more than a line's limit of it, so a
// file of any size costs a few megabytes at most; each value is checked as the game keeps it,
// and only what reads back the same is written.
// Depends on: input_script.h, options.h (numbers and their playable ranges), engine/input.h
// (the game's keys), game/data/data_management.h (the largest save the game reads),
// game/data/save_file.h (one-line quoting), POSIX (the check of a place to record to).
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>

#include "app/input_script.h"
#include "app/options.h"
#include "engine/input.h"
#include "game/data/data_management.h"
#include "game/data/save_file.h"

namespace app {
namespace {

// A replay starts the game from its save, so it holds none the game would not read.
constexpr std::size_t kMaxStartingSaveBytes = game::DataManagement::kMaxSaveBytes;
constexpr std::size_t kMaxSaveLineBytes = 2 * kMaxStartingSaveBytes + kMaxReplayLineBytes;
constexpr int kLastKey = static_cast<int>(engine::Key::F11);  // the engine's keys run from 0 to it
constexpr const char* kSpaces = " \t\n\v\f\r";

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

std::optional<InputEvent::Kind> KindOf(const std::string& name) {
  for (auto k :
       {InputEvent::Kind::MouseDown, InputEvent::Kind::MouseMove, InputEvent::Kind::MouseUp, InputEvent::Kind::KeyDown,
        InputEvent::Kind::KeyUp, InputEvent::Kind::Click, InputEvent::Kind::CloseAdvert})
    if (name == KindName(k)) return k;
  return std::nullopt;
}

bool IsMouse(InputEvent::Kind k) {
  return k == InputEvent::Kind::MouseDown || k == InputEvent::Kind::MouseMove || k == InputEvent::Kind::MouseUp;
}

std::string Hex(const std::vector<std::uint8_t>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  out.reserve(2 * bytes.size());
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

std::optional<std::vector<std::uint8_t>> Unhex(const std::string& text) {
  if (text.size() % 2) return std::nullopt;
  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    const int high = HexDigit(text[i]), low = HexDigit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    out.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return out;
}

std::string Decimal(std::size_t n) { return std::to_string(n); }

// Why a name (a widget's path, a build's) would not come back the same from its line: a line
// ends at a control character or loses it, and the space after the keyword goes with the
// spaces that lead the value.
std::string NameProblem(const std::string& name) {
  if (game::OneLine(name) != name) return "a control character";
  if (!name.empty() && name.front() == ' ') return "a leading space";
  return {};
}

// Why the event cannot stand in a replay, or empty when it can.
std::string EventProblem(const InputEvent& e) {
  if (IsMouse(e.kind)) {
    if (std::isnan(e.x) || std::isnan(e.y)) return "a screen position that is not a number";
    if (!(std::fabs(e.x) <= kMaxScreenCoordinate && std::fabs(e.y) <= kMaxScreenCoordinate))
      return "a screen position beyond " + Decimal(static_cast<std::size_t>(kMaxScreenCoordinate)) + " pixels";
  } else if (e.kind == InputEvent::Kind::KeyDown || e.kind == InputEvent::Kind::KeyUp) {
    if (e.key < 0 || e.key > kLastKey) return "a key the game does not have";
  } else if (e.kind == InputEvent::Kind::Click) {
    if (e.widget.empty()) return "a click on no widget";
    if (const std::string problem = NameProblem(e.widget); !problem.empty()) return problem + " in a widget's name";
  }
  return {};
}

// Why the recording would not read back as it is, or empty.
std::string RecordingProblem(const Recording& r) {
  if (!PlayableSeconds(r.seconds)) return "its length is not from 0 to 86400 seconds";
  if (!PlayableFrameSeconds(r.frameSeconds)) return "its frame time is not from 1/240 to 0.25 seconds";
  if (const std::string problem = NameProblem(r.build); !problem.empty()) return "its build's name has " + problem;
  if (r.startingSave && r.startingSave->size() > kMaxStartingSaveBytes)
    return "its starting save is larger than the " + Decimal(kMaxStartingSaveBytes) + " bytes the game reads";
  for (std::size_t i = 0; i < r.events.size(); ++i) {
    if (const std::string problem = EventProblem(r.events[i]); !problem.empty())
      return "its event " + Decimal(i + 1) + " has " + problem;
    if (i > 0 && r.events[i].frame < r.events[i - 1].frame)
      return "its event " + Decimal(i + 1) + " comes before the frame of the one before it";
  }
  return {};
}

bool Writable(const Recording& r, std::string* error) {
  const std::string problem = RecordingProblem(r);
  if (!problem.empty() && error) *error = problem;
  return problem.empty();
}

void WriteLines(std::ostream& out, const Recording& r) {
  out.precision(17);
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
  out << "end\n";
}

enum class Line { Read, End, TooLong };

// The next line, without its line feed and the carriage return a mailed bug report may have
// gained. No more than `limit` bytes of it are kept: a longer one is not read to its end.
Line NextLine(std::streambuf& in, std::string& line, std::size_t limit) {
  line.clear();
  for (;;) {
    const int c = in.sbumpc();
    if (c == std::char_traits<char>::eof()) {
      if (line.empty()) return Line::End;
      break;
    }
    if (c == '\n') break;
    if (line.size() == limit) return Line::TooLong;
    line.push_back(static_cast<char>(c));
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return Line::Read;
}

// A header line's value: the rest of the line after its keyword and the spaces that follow.
bool HeaderValue(const std::string& line, const char* keyword, std::string& value) {
  const std::size_t start = line.find_first_not_of(kSpaces);
  if (start == std::string::npos) return false;
  const std::size_t end = std::min(line.find_first_of(kSpaces, start), line.size());
  if (line.compare(start, end - start, keyword) != 0) return false;
  const std::size_t from = line.find_first_not_of(kSpaces, end);
  value = from == std::string::npos ? std::string() : line.substr(from);
  return true;
}

// A coordinate as the float it is kept in. One beyond the range, which a float may not even
// hold, is kept as the infinity of its sign for the event's check to refuse.
bool ScreenCoordinate(const std::string& text, float& out) {
  double v = 0.0;
  if (!ParseNumber(text, v)) return false;
  const float inf = std::numeric_limits<float>::infinity();
  out = v > kMaxScreenCoordinate ? inf : v < -kMaxScreenCoordinate ? -inf : static_cast<float>(v);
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
    std::getline(s >> std::ws, e.widget);
    if (e.widget.empty()) return std::nullopt;
    return e;
  }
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
    default:
      if (values.size() != 2 || !ScreenCoordinate(values[0], e.x) || !ScreenCoordinate(values[1], e.y))
        return std::nullopt;
  }
  return e;
}

}  // namespace

bool WriteRecording(std::ostream& out, const Recording& r, std::string* error) {
  if (!Writable(r, error)) return false;
  WriteLines(out, r);
  if (out.flush()) return true;
  if (error) *error = "it could not all be written";
  return false;
}

bool WriteRecording(const std::string& path, const Recording& r, std::string* error) {
  if (!Writable(r, error)) return false;  // before the file is made, so nothing is left behind
  errno = 0;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) {
    if (error) *error = errno ? std::strerror(errno) : "it cannot be opened";
    return false;
  }
  WriteLines(out, r);
  // What is still buffered reaches the file only when it is closed.
  out.close();
  if (!out.fail()) return true;
  if (error) *error = "it could not all be written";
  return false;
}

std::optional<Recording> ReadRecording(const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + game::OneLine(path);
    return std::nullopt;
  }
  return ReadRecording(in, path, error);
}

std::optional<Recording> ReadRecording(std::istream& in, const std::string& name, std::string& error) {
  const std::string file = game::OneLine(name);
  const auto refuse = [&](const std::string& why) {
    error = file + why;
    return std::nullopt;
  };
  const std::string saveTooLarge =
      " has a starting save larger than the " + Decimal(kMaxStartingSaveBytes) + " bytes the game reads";
  std::streambuf* buffer = in.rdbuf();
  std::string line;
  if (!buffer || NextLine(*buffer, line, kMaxReplayLineBytes) != Line::Read || line != "ankh-replay 1")
    return refuse(" is not a replay this game reads");
  Recording r;
  std::string seed, seconds, frameSeconds, save;
  const struct {
    const char* keyword;
    std::string* value;
  } headers[] = {
      {"build", &r.build}, {"seed", &seed}, {"seconds", &seconds}, {"frame-seconds", &frameSeconds}, {"save", &save}};
  for (const auto& h : headers) {
    const bool isSave = h.value == &save;
    const Line got = NextLine(*buffer, line, isSave ? kMaxSaveLineBytes : kMaxReplayLineBytes);
    if (got == Line::TooLong && isSave) return refuse(saveTooLarge);
    if (got != Line::Read || !HeaderValue(line, h.keyword, *h.value)) return refuse(" has a broken header");
  }
  if (!ParseNumber(seed, r.seed) || !ParseNumber(seconds, r.seconds) || !ParseNumber(frameSeconds, r.frameSeconds))
    return refuse(" has a broken header");
  if (!PlayableSeconds(r.seconds)) return refuse(" lasts " + seconds + " seconds; a replay lasts from 0 to 86400");
  if (!PlayableFrameSeconds(r.frameSeconds))
    return refuse(" has frames of " + frameSeconds + " seconds; a replay's are from 1/240 to 0.25");
  if (const std::string problem = NameProblem(r.build); !problem.empty())
    return refuse(" has " + problem + " in its build's name");
  if (save != "-") {
    r.startingSave = Unhex(save);
    if (!r.startingSave) return refuse(" has a broken starting save");
    if (r.startingSave->size() > kMaxStartingSaveBytes) return refuse(saveTooLarge);
  }
  // Lines are counted from 1, the format line's; a bug report's reader goes straight to it.
  for (int number = 7;; ++number) {
    const Line got = NextLine(*buffer, line, kMaxReplayLineBytes);
    if (got == Line::End) break;
    if (got == Line::TooLong)
      return refuse(" has a line longer than " + Decimal(kMaxReplayLineBytes) + " bytes at line " +
                    std::to_string(number));
    if (line == "end") return r;
    const std::string at = " at line " + std::to_string(number) + ": " + game::OneLine(line);
    std::string frame;
    if (std::istringstream(line) >> frame && frame[0] == '-') return refuse(" has a negative frame" + at);
    std::optional<InputEvent> e = ParseEvent(line);
    if (!e) return refuse(" has a broken event line" + at);
    if (const std::string problem = EventProblem(*e); !problem.empty()) return refuse(" has " + problem + at);
    // The session plays events in the order of their frames; one out of order would hold back
    // every event after it.
    if (!r.events.empty() && e->frame < r.events.back().frame)
      return refuse(" has an event before the frame of the one above it" + at);
    r.events.push_back(std::move(*e));
  }
  return refuse(" is cut short: it has no end line");
}

std::string RecordingPlaceProblem(const std::string& path) {
  // Made and removed again when nothing is there, so a run that is killed leaves no empty file.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd >= 0) {
    ::close(fd);
    ::unlink(path.c_str());
    return {};
  }
  if (errno != EEXIST) return std::strerror(errno);
  // Non-blocking, so a pipe with nobody reading it cannot hold the start.
  fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  struct stat st {};
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  ::close(fd);
  return regular ? std::string() : "it is not a regular file";
}

}  // namespace app
