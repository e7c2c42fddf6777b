// page_icons.cpp: the page's app icons, made at build time from the game's own icon atlas: the
// gold ankh coin on the page's dark sand colour. "icon" files are a rounded tile with the coin
// filling most of it; "maskable" ones are filled to the edge with the coin inside the middle
// 60%, which any launcher's mask leaves whole. Built by the web compiler to run under node.
//   node page-icons.js DIR   writes DIR/icon-192.png, icon-512.png, maskable-192.png, maskable-512.png
// Depends on: render/icons.h (the atlas, drawn on the CPU), stb_image_write.h.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "render/icons.h"

namespace {

using render::IconAtlas;

struct Rgba {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;  // premultiplied
};

const Rgba kBackground{29.0f / 255.0f, 20.0f / 255.0f, 11.0f / 255.0f, 1.0f};  // the page's #1d140b

// The icon's cell at (u, v) in 0..1 (v up), bilinear.
Rgba Sample(const IconAtlas& atlas, render::Icon icon, float u, float v) {
  const int index = static_cast<int>(icon);
  const float x = u * IconAtlas::kCell - 0.5f, y = v * IconAtlas::kCell - 0.5f;
  const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
  Rgba out;
  for (int dy = 0; dy < 2; ++dy)
    for (int dx = 0; dx < 2; ++dx) {
      const int cx = std::clamp(x0 + dx, 0, IconAtlas::kCell - 1), cy = std::clamp(y0 + dy, 0, IconAtlas::kCell - 1);
      const std::uint8_t* p = &atlas.rgba[(static_cast<std::size_t>((index / IconAtlas::kColumns) * IconAtlas::kCell + cy) * atlas.width +
                                           (index % IconAtlas::kColumns) * IconAtlas::kCell + cx) * 4];
      const float w = (dx ? fx : 1.0f - fx) * (dy ? fy : 1.0f - fy);
      out.r += w * p[0] / 255.0f;
      out.g += w * p[1] / 255.0f;
      out.b += w * p[2] / 255.0f;
      out.a += w * p[3] / 255.0f;
    }
  return out;
}

// Enlarged, the atlas's one-pixel smoothed edge would turn into a blur several pixels wide: the
// coverage is steepened back to about one pixel of the icon being made.
Rgba Sharpened(Rgba c, float scale) {
  if (c.a <= 0.0f) return {};
  const float a = std::clamp((c.a - 0.5f) * scale + 0.5f, 0.0f, 1.0f);
  const float k = a / c.a;
  return {c.r * k, c.g * k, c.b * k, a};
}

Rgba Over(Rgba top, Rgba under) {
  const float rest = 1.0f - top.a;
  return {top.r + under.r * rest, top.g + under.g * rest, top.b + under.b * rest, top.a + under.a * rest};
}

// Signed distance to a square of half-size 1 with rounded corners, in the icon's -1..1 space.
float RoundedSquare(float x, float y, float radius) {
  const float qx = std::abs(x) - 1.0f + radius, qy = std::abs(y) - 1.0f + radius;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

bool Write(const IconAtlas& atlas, const std::string& path, int size, bool maskable) {
  const float coin = maskable ? 0.6f : 0.82f;  // the coin's share of the side
  const float scale = coin * static_cast<float>(size) / static_cast<float>(IconAtlas::kCell);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4);
  for (int row = 0; row < size; ++row)
    for (int column = 0; column < size; ++column) {
      // -1..1 across the icon, y up; the PNG's first row is the top.
      const float x = (static_cast<float>(column) + 0.5f) / static_cast<float>(size) * 2.0f - 1.0f;
      const float y = 1.0f - (static_cast<float>(row) + 0.5f) / static_cast<float>(size) * 2.0f;
      Rgba tile = kBackground;
      if (!maskable) {
        const float cover = std::clamp(0.5f - RoundedSquare(x, y, 0.36f) * static_cast<float>(size) * 0.5f, 0.0f, 1.0f);
        tile = {tile.r * cover, tile.g * cover, tile.b * cover, cover};
      }
      const float u = x / coin * 0.5f + 0.5f, v = y / coin * 0.5f + 0.5f;
      Rgba c = tile;
      if (u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f)
        c = Over(Sharpened(Sample(atlas, render::Icon::Coin, u, v), scale), tile);
      std::uint8_t* out = &pixels[(static_cast<std::size_t>(row) * size + column) * 4];
      const float unpremultiply = c.a > 0.0f ? 1.0f / c.a : 0.0f;
      out[0] = static_cast<std::uint8_t>(std::lround(std::clamp(c.r * unpremultiply, 0.0f, 1.0f) * 255.0f));
      out[1] = static_cast<std::uint8_t>(std::lround(std::clamp(c.g * unpremultiply, 0.0f, 1.0f) * 255.0f));
      out[2] = static_cast<std::uint8_t>(std::lround(std::clamp(c.b * unpremultiply, 0.0f, 1.0f) * 255.0f));
      out[3] = static_cast<std::uint8_t>(std::lround(c.a * 255.0f));
    }
  return stbi_write_png(path.c_str(), size, size, 4, pixels.data(), size * 4) != 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: page-icons DIR\n");
    return 2;
  }
  const IconAtlas atlas = render::BuildIconAtlas();
  const std::string dir = argv[1];
  for (const bool maskable : {false, true})
    for (const int size : {192, 512}) {
      const std::string path = dir + "/" + (maskable ? "maskable-" : "icon-") + std::to_string(size) + ".png";
      if (!Write(atlas, path, size, maskable)) {
        std::fprintf(stderr, "page-icons: cannot write %s\n", path.c_str());
        return 1;
      }
    }
  return 0;
}
