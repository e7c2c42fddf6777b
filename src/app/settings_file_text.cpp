// settings_file_text.cpp: the settings file's text form (settings_file_text.h).
// Depends on: settings_file_text.h, game/data/save_file.h (a text's lines).
#include "app/settings_file_text.h"

#include "game/data/save_file.h"

namespace app {
namespace {

// "on" or "off" into `value`; false for anything else.
bool ParseSwitch(const std::string& text, bool& value) {
  if (text == "on") value = true;
  else if (text == "off") value = false;
  else return false;
  return true;
}

constexpr const char* kPictureNames[] = {"battery", "balanced", "sharp"};

bool ParsePicture(const std::string& text, engine::PictureChoice& value) {
  for (int i = 0; i < 3; ++i) {
    if (text != kPictureNames[i]) continue;
    value = static_cast<engine::PictureChoice>(i);
    return true;
  }
  return false;
}

// The moves by their names in the file, in the file's order.
struct NamedMove {
  const char* name;
  bool engine::MovesMade::*made;
};
constexpr NamedMove kMoves[] = {
    {"sideways", &engine::MovesMade::sideways}, {"up", &engine::MovesMade::up}, {"down", &engine::MovesMade::down}};

// "sideways,up,down", or some of them in that order, into `moves`; false for anything else.
bool ParseMoves(const std::string& text, engine::MovesMade& moves) {
  std::string listed;
  for (const NamedMove& move : kMoves) {
    const std::string next = listed.empty() ? move.name : listed + "," + move.name;
    if (text.compare(0, next.size(), next) != 0 || (text.size() > next.size() && text[next.size()] != ',')) continue;
    moves.*move.made = true;
    listed = next;
  }
  return listed == text;
}

std::string MovesText(const engine::MovesMade& moves) {
  std::string text;
  for (const NamedMove& move : kMoves) {
    if (!(moves.*move.made)) continue;
    if (!text.empty()) text += ',';
    text += move.name;
  }
  return text;
}

}  // namespace

std::optional<Settings> ParseSettings(const std::string& text) {
  Settings settings;
  // Line by line without the stream library (on the page it and its locales were a tenth of
  // game.wasm); an empty line is skipped.
  for (std::string line : game::TextLines(text)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const std::size_t equals = line.find('=');
    if (equals == std::string::npos) return std::nullopt;
    const std::string key = line.substr(0, equals), value = line.substr(equals + 1);
    if (key == "moves-made") {
      if (!ParseMoves(value, settings.moves)) return std::nullopt;
      continue;
    }
    if (key == "picture") {
      if (!ParsePicture(value, settings.picture)) return std::nullopt;
      continue;
    }
    bool* field = key == "sound"           ? &settings.sound
                  : key == "music"         ? &settings.music
                  : key == "vibration"     ? &settings.vibration
                  : key == "reduce-motion" ? &settings.reduceMotion
                                           : nullptr;
    // An odd file is thrown out whole: half of a damaged file is no better guess than defaults.
    if (!field || !ParseSwitch(value, *field)) return std::nullopt;
  }
  return settings;
}

std::string SettingsText(const Settings& settings) {
  std::string text = "sound=";
  text += settings.sound ? "on" : "off";
  text += "\nmusic=";
  text += settings.music ? "on" : "off";
  text += "\npicture=";
  text += kPictureNames[static_cast<int>(settings.picture)];
  text += "\nvibration=";
  text += settings.vibration ? "on" : "off";
  text += "\nmoves-made=" + MovesText(settings.moves);
  text += "\n";
  if (settings.reduceMotion) text += "reduce-motion=on\n";  // the default goes unwritten
  return text;
}

}  // namespace app
