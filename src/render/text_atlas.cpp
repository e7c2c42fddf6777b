// text_atlas.cpp: baking the font and laying out lines (text_atlas.h).
// Depends on: stb_truetype (implementation in stb_impl.cpp).
#include "render/text_atlas.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

namespace render {

TextAtlas::~TextAtlas() {
  if (texture_) glDeleteTextures(1, &texture_);
}

bool TextAtlas::Load(const std::string& fontPath, std::string& error) {
  std::ifstream in(fontPath, std::ios::binary);
  std::vector<unsigned char> font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (font.empty()) {
    error = "cannot read the font " + fontPath;
    return false;
  }
  std::vector<unsigned char> pixels(kSize * kSize);
  chars_.resize(sizeof(stbtt_bakedchar) * kCount);
  auto* baked = reinterpret_cast<stbtt_bakedchar*>(chars_.data());
  if (stbtt_BakeFontBitmap(font.data(), 0, kBakePixels, pixels.data(), kSize, kSize, kFirst, kCount, baked) == 0) {
    error = "cannot bake the font " + fontPath;
    return false;
  }
  stbtt_fontinfo info;
  if (stbtt_InitFont(&info, font.data(), stbtt_GetFontOffsetForIndex(font.data(), 0))) {
    int a = 0, d = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &a, &d, &gap);
    const float s = stbtt_ScaleForPixelHeight(&info, 1.0f);
    ascent_ = static_cast<float>(a) * s;
    descent_ = static_cast<float>(d) * s;
  }
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, pixels.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

float TextAtlas::Measure(std::string_view text, float pixels) const {
  if (chars_.empty()) return 0.0f;
  const auto* baked = reinterpret_cast<const stbtt_bakedchar*>(chars_.data());
  float width = 0.0f;
  for (unsigned char c : text)
    if (c >= kFirst && c < kFirst + kCount) width += baked[c - kFirst].xadvance;
  return width * pixels / kBakePixels;
}

void TextAtlas::Layout(std::string_view text, float pixels, engine::Vec2 pen, std::vector<GlyphQuad>& out) const {
  if (chars_.empty()) return;
  const auto* baked = reinterpret_cast<const stbtt_bakedchar*>(chars_.data());
  const float k = pixels / kBakePixels;
  float x = 0.0f, y = 0.0f;  // in baked pixels, stb's y down
  for (unsigned char c : text) {
    if (c < kFirst || c >= kFirst + kCount) continue;
    stbtt_aligned_quad q;
    stbtt_GetBakedQuad(baked, kSize, kSize, c - kFirst, &x, &y, &q, 1);
    // stb lays out with y down from the baseline; the screen here has y up.
    out.push_back({engine::Vec2(pen.x + q.x0 * k, pen.y - q.y1 * k), engine::Vec2(pen.x + q.x1 * k, pen.y - q.y0 * k),
                   engine::Vec2(q.s0, q.t1), engine::Vec2(q.s1, q.t0)});
  }
}

}  // namespace render
