// text_atlas.cpp: baking the font's distance field and laying out lines (text_atlas.h); its
// file is baked_font.cpp's.
// Depends on: stb_truetype (implementation in stb_impl.cpp).
#include "render/text_atlas.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace render {

// Packs a font's printable ASCII into one distance-field sheet with metrics and a kerning table,
// then turns strings into widths and textured quads. Measure and Layout need the glyph table to be
// filled first; while it is empty they return 0 or add nothing. Both walk a line the same way,
// kerning before advance, so measured and drawn widths agree. Glyph metrics stay in bake pixels
// and are scaled by pixels / kBakePixels on use.
bool TextAtlas::Bake(const std::string& fontPath, std::string& error) {
  std::ifstream in(fontPath, std::ios::binary);
  std::vector<unsigned char> font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  // An unopened file also arrives here as an empty vector; testing that first keeps stb_truetype
  // from reading an empty buffer.
  if (font.empty() || !stbtt_InitFont(&info, font.data(), stbtt_GetFontOffsetForIndex(font.data(), 0))) {
    error = "cannot read the font " + fontPath;
    return false;
  }
  const float scale = stbtt_ScaleForPixelHeight(&info, kBakePixels);
  int a = 0, d = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &a, &d, &gap);
  // Font units become bake pixels, then a fraction of the size, so ascent_ - descent_ comes to
  // about 1.
  ascent_ = static_cast<float>(a) * scale / kBakePixels;
  descent_ = static_cast<float>(d) * scale / kBakePixels;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  if (stbtt_GetCodepointBox(&info, 'H', &x0, &y0, &x1, &y1)) capHeight_ = static_cast<float>(y1) * scale / kBakePixels;

  pixels_.assign(static_cast<std::size_t>(kSize) * kSize, 0);
  height_ = 1;
  glyphs_.assign(kCount, Glyph{});
  int penX = 1, penY = 1, rowHeight = 0;
  for (int i = 0; i < kCount; ++i) {
    Glyph& g = glyphs_[static_cast<std::size_t>(i)];
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info, kFirst + i, &advance, &bearing);
    g.advance = static_cast<float>(advance) * scale;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    // The edge is 128 and falls by 128 / 5 = 25.6 per pixel, reaching 0 at the padding's rim. This
    // must agree with kOnEdge and kPerPixel, which Trimmed in ui_batch.cpp relies on.
    unsigned char* sdf = stbtt_GetCodepointSDF(&info, scale, kFirst + i, kPadding, 128,
                                               128.0f / static_cast<float>(kPadding), &w, &h, &xoff, &yoff);
    if (!sdf) continue;  // the space: nothing to draw, but its advance counts
    // Glyphs fill rows left to right with an empty pixel between them, so linear filtering does
    // not pick up a neighbour. At penX 994 a 30-wide glyph needs 1025 columns and starts a new
    // row.
    if (penX + w + 1 > kSize) {
      penX = 1;
      penY += rowHeight + 1;
      rowHeight = 0;
    }
    if (penY + h + 1 > kSize) {
      stbtt_FreeSDF(sdf, nullptr);
      error = "the font " + fontPath + " does not fit its atlas";
      return false;
    }
    for (int row = 0; row < h; ++row)
      std::memcpy(&pixels_[static_cast<std::size_t>(penY + row) * kSize + penX], sdf + row * w,
                  static_cast<std::size_t>(w));
    stbtt_FreeSDF(sdf, nullptr);
    g = Glyph{penX, penY, w, h, static_cast<float>(xoff), static_cast<float>(yoff), g.advance};
    height_ = std::max(height_, penY + h + 1);
    penX += w + 1;
    rowHeight = std::max(rowHeight, h);
  }
  // Rows are stored whole from the top, so shortening the vector moves no glyph.
  pixels_.resize(static_cast<std::size_t>(kSize) * height_);  // the rows below the last glyph are empty
  kerning_.assign(static_cast<std::size_t>(kCount) * kCount, 0.0f);
  for (int i = 0; i < kCount; ++i)
    for (int j = 0; j < kCount; ++j)
      kerning_[static_cast<std::size_t>(i * kCount + j)] =
          static_cast<float>(stbtt_GetCodepointKernAdvance(&info, kFirst + i, kFirst + j)) * scale;
  return true;
}

float TextAtlas::Kern(unsigned char a, unsigned char b) const {
  // The row is the left character: 'A' then 'V' is 33 * 95 + 54 = 3189. Nothing is checked here;
  // callers filter both bytes first.
  return kerning_[static_cast<std::size_t>((a - kFirst) * kCount + (b - kFirst))];
}

float TextAtlas::Measure(std::string_view text, float pixels) const {
  if (glyphs_.empty()) return 0.0f;
  float width = 0.0f;
  unsigned char previous = 0;
  for (unsigned char c : text) {
    // A skipped byte leaves previous alone, so its neighbours are kerned as if adjacent.
    if (c < kFirst || c >= kFirst + kCount) continue;
    if (previous) width += Kern(previous, c);
    width += glyphs_[c - kFirst].advance;
    previous = c;
  }
  return width * pixels / kBakePixels;
}

void TextAtlas::Layout(std::string_view text, float pixels, engine::Vec2 pen, std::vector<GlyphQuad>& out) const {
  if (glyphs_.empty()) return;
  const float k = pixels / kBakePixels;
  // v depends on the trimmed height, so the texture must be exactly atlasHeight() rows tall.
  const float u = 1.0f / static_cast<float>(kSize), v = 1.0f / static_cast<float>(height_);
  float x = 0.0f;  // bake pixels along the baseline
  unsigned char previous = 0;
  for (unsigned char c : text) {
    if (c < kFirst || c >= kFirst + kCount) continue;
    if (previous) x += Kern(previous, c);
    previous = c;
    const Glyph& g = glyphs_[c - kFirst];
    if (g.w > 0) {
      // The bitmap hangs from yoff below the baseline, rows going down; the screen has y up.
      const engine::Vec2 p0(pen.x + (x + g.xoff) * k, pen.y - (g.yoff + static_cast<float>(g.h)) * k);
      // With pen.y 100, k 1, yoff -20 and h 25, the quad spans y 95 to 120.
      const engine::Vec2 p1(pen.x + (x + g.xoff + static_cast<float>(g.w)) * k, pen.y - g.yoff * k);
      // p0 is the bottom left, so it takes the bitmap's lower edge and uv0.y exceeds uv1.y.
      out.push_back({p0, p1, engine::Vec2(static_cast<float>(g.x) * u, static_cast<float>(g.y + g.h) * v),
                     engine::Vec2(static_cast<float>(g.x + g.w) * u, static_cast<float>(g.y) * v)});
    }
    x += g.advance;
  }
}

}  // namespace render
