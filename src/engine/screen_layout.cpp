// screen_layout.cpp: the canvas fit and widget placement of screen_layout.h.
// Depends on: screen_layout.h.
#include "engine/screen_layout.h"

#include <algorithm>

namespace engine {

CanvasFit::CanvasFit(int width, int height) {
  const float w = static_cast<float>(std::max(width, 1));
  const float h = static_cast<float>(std::max(height, 1));
  scale = std::min(w / kCanvasWidth, h / kCanvasHeight);
  origin = Vec2((w - kCanvasWidth * scale) * 0.5f, (h - kCanvasHeight * scale) * 0.5f);
}

PixelRect CanvasFit::Place(const WidgetRect& rect) const {
  const Vec2 centre =
      origin + (rect.anchor * Vec2(kCanvasWidth, kCanvasHeight) + rect.offset) * scale;
  const Vec2 half = glm::abs(rect.size) * (0.5f * scale);
  return {centre - half, centre + half};
}

}  // namespace engine
