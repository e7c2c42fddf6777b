// replay_fuzz.cpp: libFuzzer target for the replay reader. No input may crash it or upset a
// sanitizer; a refusal is one line naming the file; a replay it reads holds only values the
// game keeps as they stand; and what it reads, written again, reads back the same and is
// written as the same bytes, so a recording of a replay always plays again.
// Built by tools/fuzz-replay with clang++; built with ANKH_FUZZ_CORPUS_MAIN by the project's
// build (replay_fuzz_corpus), it runs the files and folders it is given once each instead.
// Depends on: app/input_script.h, app/options.h, engine/input.h (the game's keys).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "app/input_script.h"
#include "app/options.h"
#include "engine/input.h"

namespace {

using Kind = app::InputEvent::Kind;

[[noreturn]] void Fail(const std::string& why) {
  std::fprintf(stderr, "replay_fuzz: %s\n", why.c_str());
  std::abort();
}

template <class T>
bool SameBits(T a, T b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

bool Printable(const std::string& text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
  return true;
}

// What the game keeps, checked on its own terms rather than by the reader's checks.
void CheckValues(const app::Recording& r) {
  if (!(r.seconds >= 0.0 && r.seconds <= app::kMaxSeconds)) Fail("a length the session cannot play");
  if (!(r.frameSeconds >= app::kMinFrameSeconds && r.frameSeconds <= app::kMaxFrameSeconds))
    Fail("a frame time the session cannot play");
  if (!Printable(r.build)) Fail("a control character in the build's name");
  if (r.startingSave && r.startingSave->size() > (std::size_t{1} << 20)) Fail("a starting save over 1 MiB");
  for (std::size_t i = 0; i < r.events.size(); ++i) {
    const app::InputEvent& e = r.events[i];
    if (i > 0 && e.frame < r.events[i - 1].frame) Fail("events out of the order of their frames");
    switch (e.kind) {
      case Kind::MouseDown:
      case Kind::MouseMove:
      case Kind::MouseUp:
        if (!std::isfinite(e.x) || !std::isfinite(e.y) || std::fabs(e.x) > app::kMaxScreenCoordinate ||
            std::fabs(e.y) > app::kMaxScreenCoordinate)
          Fail("a screen position out of range");
        break;
      case Kind::KeyDown:
      case Kind::KeyUp:
        if (e.key < 0 || e.key > static_cast<int>(engine::Key::F11)) Fail("a key the game does not have");
        break;
      case Kind::Click:
        if (e.widget.empty() || !Printable(e.widget)) Fail("a widget's name that is empty or not printable");
        break;
      case Kind::CloseAdvert: break;
    }
  }
}

bool Same(const app::Recording& a, const app::Recording& b) {
  if (a.build != b.build || a.seed != b.seed || !SameBits(a.seconds, b.seconds) ||
      !SameBits(a.frameSeconds, b.frameSeconds) || a.startingSave != b.startingSave ||
      a.events.size() != b.events.size())
    return false;
  for (std::size_t i = 0; i < a.events.size(); ++i) {
    const app::InputEvent &x = a.events[i], &y = b.events[i];
    if (x.frame != y.frame || x.kind != y.kind || !SameBits(x.x, y.x) || !SameBits(x.y, y.y) || x.key != y.key ||
        x.widget != y.widget)
      return false;
  }
  return true;
}

std::string Written(const app::Recording& r) {
  std::ostringstream out;
  std::string why;
  if (!app::WriteRecording(out, r, &why)) Fail("a replay it read cannot be written: " + why);
  return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string error;
  const auto first = app::ReadRecording(in, "fuzz.replay", error);
  if (!first) {
    if (error.rfind("fuzz.replay ", 0) != 0) Fail("a refusal that does not name the file: " + error);
    if (!Printable(error)) Fail("a refusal that is not one printable line");
    return 0;
  }
  CheckValues(*first);
  const std::string bytes = Written(*first);
  std::istringstream back(bytes);
  const auto second = app::ReadRecording(back, "fuzz.replay", error);
  if (!second) Fail("a replay it wrote is refused: " + error);
  if (!Same(*first, *second)) Fail("a replay changed through the writer and the reader");
  if (Written(*second) != bytes) Fail("writing the same replay twice gave other bytes");
  return 0;
}

#ifdef ANKH_FUZZ_CORPUS_MAIN
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// Each file named, and each file in each folder named, through the target once.
int main(int argc, char** argv) {
  std::vector<std::filesystem::path> inputs;
  for (int i = 1; i < argc; ++i) {
    if (std::filesystem::is_directory(argv[i])) {
      for (const auto& entry : std::filesystem::directory_iterator(argv[i])) inputs.push_back(entry.path());
    } else {
      inputs.push_back(argv[i]);
    }
  }
  if (inputs.empty()) {
    std::fprintf(stderr, "usage: replay_fuzz_corpus FILE|FOLDER...\n");
    return 2;
  }
  for (const auto& input : inputs) {
    std::ifstream file(input, std::ios::binary);
    if (!file) Fail("cannot read " + input.string());
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::fprintf(stderr, "replay_fuzz: %s\n", input.filename().c_str());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  }
  std::printf("replay_fuzz: %zu inputs ran clean\n", inputs.size());
  return 0;
}
#endif
