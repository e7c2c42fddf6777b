// brush.cpp: the text of brush.h.
// Depends on: brush.h.
#include "render/brush.h"

#include <cmath>

namespace render {

void Brush::Text(std::string_view s, const engine::PixelRect& box, float px, const TextStyle& style, Align align) {
  if (!font.baked() || s.empty() || px <= 0.0f) return;
  const float room = box.size().x;
  const float w = Width(s, px);
  if (w > room && w > 0.0f) px *= room / w;  // a long label shrinks rather than spills
  const float lineWidth = Width(s, px);
  const float x = align == Align::Left ? box.min.x : (box.min.x + box.max.x - lineWidth) * 0.5f;
  // Centred on the capitals' height, which reads as centred for words and numbers alike.
  const float y = box.centre().y - font.capHeight() * px * 0.5f;
  glyphs_.clear();
  font.Layout(s, px, engine::Vec2(std::round(x), std::round(y)), glyphs_);
  batch.Glyphs(glyphs_, px, style);
}

}  // namespace render
