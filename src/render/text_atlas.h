// text_atlas.h: one font baked once into a single-channel texture, and the quads that lay a
// line of text out of it. Only printable ASCII is baked; other bytes are skipped.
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
  static constexpr float kBakePixels = 64.0f;

  ~TextAtlas();
  // False (with the reason) when the font cannot be read.
  bool Load(const std::string& fontPath, std::string& error);
  bool loaded() const { return texture_ != 0; }
  GLuint texture() const { return texture_; }
  // The line's width in pixels at `pixels` height.
  float Measure(std::string_view text, float pixels) const;
  // Quads for the line with its baseline starting at `pen`.
  void Layout(std::string_view text, float pixels, engine::Vec2 pen, std::vector<GlyphQuad>& out) const;
  float ascent() const { return ascent_; }    // per pixel of size
  float descent() const { return descent_; }  // per pixel of size, negative

 private:
  static constexpr int kSize = 512;
  static constexpr int kFirst = 32, kCount = 95;
  GLuint texture_ = 0;
  std::vector<unsigned char> chars_;  // stbtt_bakedchar records, kept opaque here
  float ascent_ = 0.8f, descent_ = -0.2f;
};

}  // namespace render
