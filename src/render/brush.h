// brush.h: what every part of the interface paints with: the canvas's fit to the screen, the
// distance-field font, the icon atlas and the batch they paint into; a line of text fitted into a
// box, an icon or one of the cast's pictures centred on a point; the interface's inks and a few
// rectangle helpers. The painter (interface_painter.h) and its parts (plates_painter.h,
// hint_painter.h, advert_painter.h) share one brush a frame.
// Depends on: engine/screen_layout.h, text_atlas.h, icons.h, ui_batch.h.
#pragma once

#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/screen_layout.h"
#include "render/icons.h"
#include "render/text_atlas.h"
#include "render/ui_batch.h"

namespace render {

inline const engine::Vec4 kInk(0.30f, 0.17f, 0.07f, 1.0f);  // on papyrus and stone
inline const engine::Vec4 kGoldText(1.0f, 0.84f, 0.36f, 1.0f);
inline const engine::Vec4 kDarkRim(0.16f, 0.09f, 0.03f, 0.9f);
inline const engine::Vec3 kPlateBorder(0.56f, 0.37f, 0.14f);

enum class Align { Left, Centre };

inline engine::Vec4 Opaque(engine::Vec3 c, float a = 1.0f) {
  return engine::Vec4(glm::clamp(c, engine::Vec3(0.0f), engine::Vec3(1.0f)), a);
}
inline engine::PixelRect Around(engine::Vec2 centre, engine::Vec2 size) {
  return {centre - size * 0.5f, centre + size * 0.5f};
}
inline engine::PixelRect Inset(const engine::PixelRect& r, float by) {
  return {r.min + engine::Vec2(by), r.max - engine::Vec2(by)};
}

struct Brush {
  Brush(const engine::CanvasFit& fit, const TextAtlas& font, const IconAtlas& icons, UiBatch& batch)
      : fit(fit), font(font), icons(icons), batch(batch) {}

  // Canvas units in pixels.
  float U(float units) const { return units * fit.scale; }
  float Width(std::string_view s, float px) const { return font.Measure(s, px); }
  // One line in `box`, `px` high unless it must shrink to fit across; centred on the capitals'
  // height.
  void Text(std::string_view s, const engine::PixelRect& box, float px, const TextStyle& style,
            Align align = Align::Centre);
  void IconAt(Icon icon, engine::Vec2 centre, float size, engine::Vec4 tint = engine::Vec4(1.0f)) {
    batch.Image(Around(centre, engine::Vec2(size)), icons.uv0(icon), icons.uv1(icon), tint);
  }
  // One of the cast's pictures (a portrait, a dancer) of the icon atlas.
  void PictureAt(const IconAtlas::Cell& cell, engine::Vec2 centre, float size, engine::Vec4 tint = engine::Vec4(1.0f)) {
    batch.Image(Around(centre, engine::Vec2(size)), icons.uv0(cell), icons.uv1(cell), tint);
  }

  const engine::CanvasFit& fit;
  const TextAtlas& font;
  const IconAtlas& icons;
  UiBatch& batch;

 private:
  std::vector<GlyphQuad> glyphs_;  // reused line to line
};

}  // namespace render
