// ui_batch.h: the interface's vertices for one frame, built on the CPU: flat quads, rounded
// bordered plates and their soft shadows (both shaped in the fragment shader from a signed
// distance, so edges stay sharp at any size), glyphs of the distance-field font, and icons.
// Depends on: engine/math.h, engine/screen_layout.h (PixelRect), text_atlas.h.
#pragma once

#include <vector>

#include "engine/math.h"
#include "engine/screen_layout.h"
#include "render/text_atlas.h"

namespace render {

enum class UiKind { Flat = 0, Plate = 1, Text = 2, Icon = 3, Shadow = 4 };

struct UiVertex {
  engine::Vec2 position;  // pixels
  engine::Vec2 local;     // pixels from the shape's centre
  engine::Vec2 uv;
  engine::Vec4 color;   // fill
  engine::Vec4 color2;  // border, outline
  engine::Vec4 shape;   // plates: half size, corner radius, border; text: outline, softness
  engine::Vec2 kind;    // UiKind, grain
};

struct PlateStyle {
  engine::Vec4 top{1.0f}, bottom{1.0f};  // fill, a gradient from bottom to top
  engine::Vec4 border{0.0f};
  float radius = 0.0f;       // pixels
  float borderWidth = 0.0f;  // pixels
  float grain = 0.0f;        // papyrus fibres, 0 for none
};

struct TextStyle {
  engine::Vec4 colour{1.0f};
  engine::Vec4 outline{0.0f, 0.0f, 0.0f, 0.0f};
  float outlineWidth = 0.0f;  // of the distance texture's range; 0.1 is a thin rim
  bool shadow = false;        // a soft dark copy under the text
};

class UiBatch {
 public:
  std::vector<UiVertex> vertices;

  void Flat(const engine::PixelRect& r, engine::Vec4 bottom, engine::Vec4 top);
  void Plate(const engine::PixelRect& r, const PlateStyle& style);
  // A soft shadow of a rounded rectangle. With `under`, the opaque rounded plate (of radius
  // `underRadius`) about to be drawn over it: the part that plate will hide is left out.
  void Shadow(const engine::PixelRect& r, float radius, float blur, engine::Vec4 colour,
              const engine::PixelRect& under = {}, float underRadius = 0.0f);
  void Image(const engine::PixelRect& r, engine::Vec2 uv0, engine::Vec2 uv1, engine::Vec4 tint);
  void Glyphs(const std::vector<GlyphQuad>& glyphs, float pixels, const TextStyle& style);

 private:
  void Quad(const engine::PixelRect& r, engine::Vec2 centre, UiVertex v, engine::Vec4 bottom, engine::Vec4 top,
            engine::Vec2 uv0, engine::Vec2 uv1);
};

}  // namespace render
