#include "app/input_script.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/local_ad_service.h"

#ifndef ANKH_BUILD_ID
#define ANKH_BUILD_ID "unknown"
#endif

namespace app {
namespace {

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
  for (auto k : {InputEvent::Kind::MouseDown, InputEvent::Kind::MouseMove, InputEvent::Kind::MouseUp,
                 InputEvent::Kind::KeyDown, InputEvent::Kind::KeyUp, InputEvent::Kind::Click,
                 InputEvent::Kind::CloseAdvert})
    if (name == KindName(k)) return k;
  return std::nullopt;
}

std::string Hex(const std::vector<std::uint8_t>& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (std::uint8_t b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> Unhex(const std::string& text) {
  if (text.size() % 2) return std::nullopt;
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    unsigned v = 0;
    if (std::sscanf(text.substr(i, 2).c_str(), "%2x", &v) != 1) return std::nullopt;
    out.push_back(static_cast<std::uint8_t>(v));
  }
  return out;
}

}  // namespace

const char* BuildId() { return ANKH_BUILD_ID; }

std::string PathOf(const engine::GameObject& object) {
  std::string path = object.name;
  for (const engine::GameObject* p = object.parent(); p; p = p->parent()) path = p->name + "/" + path;
  return path;
}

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
      if (engine::GameObject* w = FindByPath(engine, e.widget)) {
        in.QueuePointer(*w, engine::PointerEvent::Down);
        in.QueuePointer(*w, engine::PointerEvent::Up);
        in.QueuePointer(*w, engine::PointerEvent::Click);
      }
      break;
    case InputEvent::Kind::CloseAdvert:
      if (auto* house = dynamic_cast<engine::LocalAdService*>(&engine.ads())) house->Close();
      break;
  }
}

bool WriteRecording(const std::string& path, const Recording& r) {
  std::ofstream out(path);
  if (!out) return false;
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
  return static_cast<bool>(out);
}

std::optional<Recording> ReadRecording(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  Recording r;
  std::string line, word;
  auto header = [&](const char* name, std::string& value) {
    if (!std::getline(in, line)) return false;
    std::istringstream s(line);
    if (!(s >> word) || word != name) return false;
    std::getline(s >> std::ws, value);
    return true;
  };
  std::string format, seed, seconds, frameSeconds, save;
  if (!std::getline(in, format) || format != "ankh-replay 1") {
    error = path + " is not a replay this game reads";
    return std::nullopt;
  }
  if (!header("build", r.build) || !header("seed", seed) || !header("seconds", seconds) ||
      !header("frame-seconds", frameSeconds) || !header("save", save)) {
    error = path + " has a broken header";
    return std::nullopt;
  }
  try {
    r.seed = std::stoull(seed);
    r.seconds = std::stod(seconds);
    r.frameSeconds = std::stod(frameSeconds);
  } catch (const std::exception&) {
    error = path + " has a broken header";
    return std::nullopt;
  }
  if (save != "-") {
    r.startingSave = Unhex(save);
    if (!r.startingSave) {
      error = path + " has a broken starting save";
      return std::nullopt;
    }
  }
  while (std::getline(in, line)) {
    if (line == "end") return r;
    std::istringstream s(line);
    InputEvent e;
    std::string kind;
    if (!(s >> e.frame >> kind)) break;
    const auto k = KindOf(kind);
    if (!k) break;
    e.kind = *k;
    switch (e.kind) {
      case InputEvent::Kind::KeyDown:
      case InputEvent::Kind::KeyUp: s >> e.key; break;
      case InputEvent::Kind::Click: std::getline(s >> std::ws, e.widget); break;
      case InputEvent::Kind::CloseAdvert: break;
      default: s >> e.x >> e.y;
    }
    if (s.fail()) break;
    r.events.push_back(std::move(e));
  }
  error = path + " has a broken event line: " + line;
  return std::nullopt;
}

}  // namespace app
