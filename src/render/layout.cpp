// layout.cpp: the canvas fit and widget placement of layout.h.
// Depends on: layout.h.
#include "render/layout.h"

#include <algorithm>

namespace render {

// The smaller ratio wins, so the whole canvas fits, and the spare length on the other axis is
// split evenly through origin. Clamping to one pixel keeps scale above zero for an empty window.
CanvasFit::CanvasFit(int width, int height) {
  const float w = static_cast<float>(std::max(width, 1));
  const float h = static_cast<float>(std::max(height, 1));
  scale = std::min(w / kCanvasWidth, h / kCanvasHeight);
  origin = engine::Vec2((w - kCanvasWidth * scale) * 0.5f, (h - kCanvasHeight * scale) * 0.5f);
}

// The anchor is a fraction of the canvas, the offset canvas units from there to the rectangle's
// centre. A negative size still gives ordered corners.
PixelRect CanvasFit::Place(const engine::WidgetRect& rect) const {
  const engine::Vec2 centre =
      origin + (rect.anchor * engine::Vec2(kCanvasWidth, kCanvasHeight) + rect.offset) * scale;
  const engine::Vec2 half = glm::abs(rect.size) * (0.5f * scale);
  return {centre - half, centre + half};
}

}  // namespace render
