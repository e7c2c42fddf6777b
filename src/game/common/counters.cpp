// counters.cpp: a count on a label, rewritten only when it changed.
// Depends on: counters.h.
#include "game/common/counters.h"

#include <string>

namespace game {

void ShowCount(engine::Text* label, std::int32_t count, const char* prefix) {
  if (!label) return;
  std::string text = prefix;
  text += std::to_string(count);
  if (label->text != text) label->text = std::move(text);
}

}  // namespace game
