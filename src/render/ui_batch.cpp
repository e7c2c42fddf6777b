// ui_batch.cpp: the vertex builders of ui_batch.h.
// Depends on: ui_batch.h.
#include "render/ui_batch.h"

#include <algorithm>

namespace render {

using engine::PixelRect;
using engine::Vec2;
using engine::Vec4;

void UiBatch::Quad(const PixelRect& r, Vec2 centre, UiVertex v, Vec4 bottom, Vec4 top, Vec2 uv0, Vec2 uv1) {
  auto corner = [&](Vec2 p, Vec2 uv, Vec4 colour) {
    UiVertex c = v;
    c.position = p;
    c.local = p - centre;
    c.uv = uv;
    c.color = colour;
    return c;
  };
  const UiVertex a = corner(r.min, uv0, bottom), b = corner(Vec2(r.max.x, r.min.y), Vec2(uv1.x, uv0.y), bottom);
  const UiVertex c = corner(r.max, uv1, top), d = corner(Vec2(r.min.x, r.max.y), Vec2(uv0.x, uv1.y), top);
  for (const UiVertex* p : {&a, &b, &c, &a, &c, &d}) vertices.push_back(*p);
}

void UiBatch::Flat(const PixelRect& r, Vec4 bottom, Vec4 top) {
  UiVertex v{};
  v.kind = Vec2(static_cast<float>(UiKind::Flat), 0.0f);
  Quad(r, r.centre(), v, bottom, top, Vec2(0.0f), Vec2(0.0f));
}

void UiBatch::Plate(const PixelRect& r, const PlateStyle& style) {
  const Vec2 half = r.size() * 0.5f;
  if (half.x <= 0.0f || half.y <= 0.0f) return;
  UiVertex v{};
  v.color2 = style.border;
  v.shape = Vec4(half, std::min(style.radius, std::min(half.x, half.y)), style.borderWidth);
  v.kind = Vec2(static_cast<float>(UiKind::Plate), style.grain);
  // A pixel more on each side, for the smoothed edge.
  const PixelRect quad{r.min - Vec2(1.0f), r.max + Vec2(1.0f)};
  const float t = 1.0f / (2.0f * half.y);
  Quad(quad, r.centre(), v, glm::mix(style.bottom, style.top, -t), glm::mix(style.bottom, style.top, 1.0f + t),
       Vec2(0.0f), Vec2(0.0f));
}

void UiBatch::Shadow(const PixelRect& r, float radius, float blur, Vec4 colour, const PixelRect& under,
                     float underRadius) {
  const Vec2 half = r.size() * 0.5f;
  if (half.x <= 0.0f || half.y <= 0.0f) return;
  UiVertex v{};
  v.shape = Vec4(half, std::min(radius, std::min(half.x, half.y)), std::max(blur, 1.0f));
  v.kind = Vec2(static_cast<float>(UiKind::Shadow), 0.0f);
  const PixelRect quad{r.min - Vec2(blur + 1.0f), r.max + Vec2(blur + 1.0f)};
  // What the plate over it surely hides: its rectangle less the corners' rounding and a pixel of
  // smoothed edge. Blending a shadow there is most of the shadow's cost, for nothing.
  const Vec2 underHalf = under.size() * 0.5f;
  const float inset = std::min(underRadius, std::min(underHalf.x, underHalf.y)) * (1.0f - 0.70710678f) + 1.0f;
  const PixelRect hole{glm::max(under.min + Vec2(inset), quad.min), glm::min(under.max - Vec2(inset), quad.max)};
  if (hole.max.x <= hole.min.x || hole.max.y <= hole.min.y) {
    Quad(quad, r.centre(), v, colour, colour, Vec2(0.0f), Vec2(0.0f));
    return;
  }
  // The frame around the hole: below and above it the whole width, beside it the hole's height.
  const PixelRect parts[] = {{quad.min, Vec2(quad.max.x, hole.min.y)},
                             {Vec2(quad.min.x, hole.max.y), quad.max},
                             {Vec2(quad.min.x, hole.min.y), Vec2(hole.min.x, hole.max.y)},
                             {Vec2(hole.max.x, hole.min.y), Vec2(quad.max.x, hole.max.y)}};
  for (const PixelRect& part : parts)
    if (part.max.x > part.min.x && part.max.y > part.min.y)
      Quad(part, r.centre(), v, colour, colour, Vec2(0.0f), Vec2(0.0f));
}

void UiBatch::Image(const PixelRect& r, Vec2 uv0, Vec2 uv1, Vec4 tint) {
  UiVertex v{};
  v.kind = Vec2(static_cast<float>(UiKind::Icon), 0.0f);
  Quad(r, r.centre(), v, tint, tint, uv0, uv1);
}

namespace {

// A glyph's quad holds its bitmap and the atlas's whole distance margin around it; text shows
// only as far out as its outline and softness reach (in the distance texture's range), and the
// rest would be shaded and blended for nothing. The quad and its texture coordinates are cut
// back together to that reach and a screen pixel and a half more for the smoothed edge, so
// every pixel it still covers samples the same place.
GlyphQuad Trimmed(const GlyphQuad& g, float pixels, float reach) {
  const float screenPerBake = pixels / TextAtlas::kBakePixels;
  const float keep = reach / TextAtlas::kPerPixel * screenPerBake + 1.5f;
  const float inset = static_cast<float>(TextAtlas::kPadding) * screenPerBake - keep;
  const Vec2 size = g.p1 - g.p0;
  if (inset <= 0.0f || size.x <= 2.0f * inset || size.y <= 2.0f * inset) return g;
  const Vec2 uvPerPixel = (g.uv1 - g.uv0) / size;
  return {g.p0 + Vec2(inset), g.p1 - Vec2(inset), g.uv0 + uvPerPixel * inset, g.uv1 - uvPerPixel * inset};
}

}  // namespace

void UiBatch::Glyphs(const std::vector<GlyphQuad>& glyphs, float pixels, const TextStyle& style) {
  UiVertex v{};
  v.kind = Vec2(static_cast<float>(UiKind::Text), 0.0f);
  if (style.shadow) {
    // A blurred dark copy a little below and to the right.
    UiVertex s = v;
    constexpr float kSpread = 0.18f, kSoftness = 0.12f;
    s.shape = Vec4(kSpread, kSoftness, 0.0f, 0.0f);
    s.color2 = Vec4(0.0f, 0.0f, 0.0f, 0.45f);
    const Vec2 shift(pixels * 0.04f, -pixels * 0.06f);
    for (const GlyphQuad& glyph : glyphs) {
      const GlyphQuad g = Trimmed(glyph, pixels, kSpread + kSoftness);
      Quad({g.p0 + shift, g.p1 + shift}, Vec2(0.0f), s, Vec4(0.0f), Vec4(0.0f), g.uv0, g.uv1);
    }
  }
  v.shape = Vec4(style.outlineWidth, 0.0f, 0.0f, 0.0f);
  v.color2 = style.outline;
  for (const GlyphQuad& glyph : glyphs) {
    const GlyphQuad g = Trimmed(glyph, pixels, style.outline.a > 0.0f ? style.outlineWidth : 0.0f);
    Quad({g.p0, g.p1}, Vec2(0.0f), v, style.colour, style.colour, g.uv0, g.uv1);
  }
}

}  // namespace render
