// text_atlas.h: one font baked into a single-channel signed-distance atlas, so text stays
// sharp at any size with linear filtering, and the quads that lay a line of text out of it.
// Only printable ASCII is baked; other bytes are skipped. Every glyph counts, the space too, so
// " 12" is drawn with its leading space. Baking from the font (Bake) is done at build time by
// tools/bake-font, which saves the atlas into a small file (Save) that the game reads (Load);
// the atlas is plain memory, and the interface pass makes its texture.
// Depends on: stb_truetype, engine/math.h.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace render {

struct GlyphQuad {
  engine::Vec2 p0, p1;  // pixels, y up
  engine::Vec2 uv0, uv1;
};

class TextAtlas {
 public:
  static constexpr float kBakePixels = 30.0f;  // glyph height the distances are measured at
  static constexpr int kPadding = 5;           // bake pixels of distance around each glyph
  // The distance texture's value on a glyph's edge, and its fall per bake pixel, both of 1.
  static constexpr float kOnEdge = 0.5f;
  static constexpr float kPerPixel = kOnEdge / kPadding;

  // False (with the reason) when the font cannot be read.
  bool Bake(const std::string& fontPath, std::string& error);
  // The baked atlas to a file and back (baked_font.cpp). False, with the reason, when the file
  // cannot be written or read; a damaged file leaves the atlas as it was.
  bool Save(const std::string& path, std::string& error) const;
  bool Load(const std::string& path, std::string& error);
  bool baked() const { return !glyphs_.empty(); }
  // The line's width in pixels at `pixels` height.
  float Measure(std::string_view text, float pixels) const;
  // Quads for the line with its baseline starting at `pen`.
  void Layout(std::string_view text, float pixels, engine::Vec2 pen, std::vector<GlyphQuad>& out) const;
  float ascent() const { return ascent_; }        // per pixel of size
  float descent() const { return descent_; }      // per pixel of size, negative
  float capHeight() const { return capHeight_; }  // per pixel of size

  // The atlas, rows top first, as tall as its glyphs need.
  int atlasWidth() const { return kSize; }
  int atlasHeight() const { return height_; }
  const std::vector<unsigned char>& pixels() const { return pixels_; }

 private:
  static constexpr int kSize = 1024;
  static constexpr int kFirst = 32, kCount = 95;
  struct Glyph {
    int x = 0, y = 0, w = 0, h = 0;  // in the atlas, rows top first
    float xoff = 0.0f, yoff = 0.0f;  // bitmap's top left from the pen, bake pixels, y down
    float advance = 0.0f;            // bake pixels
  };
  float Kern(unsigned char a, unsigned char b) const;

  bool Read(const std::vector<unsigned char>& file);

  int height_ = 0;
  std::vector<Glyph> glyphs_;
  std::vector<float> kerning_;  // kCount x kCount, bake pixels
  std::vector<unsigned char> pixels_;
  float ascent_ = 0.8f, descent_ = -0.2f, capHeight_ = 0.72f;
};

}  // namespace render
