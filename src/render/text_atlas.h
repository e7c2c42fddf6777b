// text_atlas.h: one font baked once into a single-channel signed-distance texture, so text
// stays sharp at any size with linear filtering, and the quads that lay a line of text out of
// it. Only printable ASCII is baked; other bytes are skipped. Every glyph counts, the space
// too, so " 12" is drawn with its leading space. Baking is on the CPU (Bake); Load also makes
// the texture and needs a current context.
// Depends on: stb_truetype, OpenGL ES 3.0, engine/math.h.
#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace render {

struct GlyphQuad {
  engine::Vec2 p0, p1;   // pixels, y up
  engine::Vec2 uv0, uv1;
};

class TextAtlas {
 public:
  static constexpr float kBakePixels = 48.0f;  // glyph height the distances are measured at
  static constexpr int kPadding = 8;           // bake pixels of distance around each glyph
  // The distance texture's value on a glyph's edge, and its fall per bake pixel, both of 1.
  static constexpr float kOnEdge = 0.5f;
  static constexpr float kPerPixel = kOnEdge / kPadding;

  TextAtlas() = default;
  ~TextAtlas();
  TextAtlas(const TextAtlas&) = delete;
  TextAtlas& operator=(const TextAtlas&) = delete;

  // False (with the reason) when the font cannot be read.
  bool Bake(const std::string& fontPath, std::string& error);
  bool Load(const std::string& fontPath, std::string& error);
  bool baked() const { return !glyphs_.empty(); }
  bool loaded() const { return texture_ != 0; }
  GLuint texture() const { return texture_; }
  // The line's width in pixels at `pixels` height.
  float Measure(std::string_view text, float pixels) const;
  // Quads for the line with its baseline starting at `pen`.
  void Layout(std::string_view text, float pixels, engine::Vec2 pen, std::vector<GlyphQuad>& out) const;
  float ascent() const { return ascent_; }    // per pixel of size
  float descent() const { return descent_; }  // per pixel of size, negative
  float capHeight() const { return capHeight_; }  // per pixel of size

  int atlasSize() const { return kSize; }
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

  GLuint texture_ = 0;
  std::vector<Glyph> glyphs_;
  std::vector<float> kerning_;  // kCount x kCount, bake pixels
  std::vector<unsigned char> pixels_;
  float ascent_ = 0.8f, descent_ = -0.2f, capHeight_ = 0.72f;
};

}  // namespace render
