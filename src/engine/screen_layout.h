// screen_layout.h: where the interface's 1080 x 1920 reference canvas lands in the window, and where a
// widget lands in it. The renderer draws with it and the hosts hit-test with it, so a
// button is pressed exactly where it is drawn.
// Depends on: math.h, widgets.h.
#pragma once

#include "engine/math.h"
#include "engine/widgets.h"

namespace engine {

inline constexpr float kCanvasWidth = 1080.0f;
inline constexpr float kCanvasHeight = 1920.0f;

// A rectangle in framebuffer pixels, y up from the bottom left.
struct PixelRect {
  Vec2 min{0.0f};
  Vec2 max{0.0f};
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

// The canvas scaled uniformly to fit the framebuffer and centred in it.
struct CanvasFit {
  float scale = 1.0f;
  Vec2 origin{0.0f};  // the canvas's bottom-left corner in pixels
  CanvasFit(int width, int height);
  PixelRect Place(const WidgetRect& rect) const;
};

}  // namespace engine
