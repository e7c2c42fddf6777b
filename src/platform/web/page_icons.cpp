// page_icons.cpp: the page's app icons, made at build time from the game's own icons: the
// gold ankh coin on the page's dark sand colour. "icon" files are a rounded tile with the coin
// filling most of it; "maskable" ones are filled to the edge with the coin inside the middle
// 60%, which any launcher's mask leaves whole. Built by the web compiler to run under node.
//   node page-icons.js DIR   writes DIR/icon-192.png, icon-512.png, maskable-192.png, maskable-512.png
// Depends on: render/icons.h (the icons, drawn on the CPU), stb_image_write.h (its deflate).
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "render/icons.h"

namespace {

struct Rgba {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;  // premultiplied
};

const Rgba kBackground{29.0f / 255.0f, 20.0f / 255.0f, 11.0f / 255.0f, 1.0f};  // the page's #1d140b

Rgba Over(Rgba top, Rgba under) {
  const float rest = 1.0f - top.a;
  return {top.r + under.r * rest, top.g + under.g * rest, top.b + under.b * rest, top.a + under.a * rest};
}

// Signed distance to a square of half-size 1 with rounded corners, in the icon's -1..1 space.
float RoundedSquare(float x, float y, float radius) {
  const float qx = std::abs(x) - 1.0f + radius, qy = std::abs(y) - 1.0f + radius;
  return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

std::uint32_t Crc32(const std::uint8_t* bytes, std::size_t n, std::uint32_t crc = 0xffffffffu) {
  for (std::size_t i = 0; i < n; ++i) {
    crc ^= bytes[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
  }
  return crc;
}

void PutChunk(std::vector<std::uint8_t>& png, const char* type, const std::vector<std::uint8_t>& body) {
  const auto put32 = [&png](std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) png.push_back(static_cast<std::uint8_t>(v >> shift));
  };
  put32(static_cast<std::uint32_t>(body.size()));
  const std::size_t start = png.size();
  png.insert(png.end(), type, type + 4);
  png.insert(png.end(), body.begin(), body.end());
  put32(~Crc32(png.data() + start, png.size() - start));
}

// The picture (straight RGBA, rows top first) as a PNG of at most 256 colours, which the icons'
// flat paint and one-pixel edges need: a quarter of the bytes of the RGBA one. Each colour is
// its own entry while there are no more than 256; past that the rarest (a few edge pixels) take
// the nearest of the 256 most used.
std::vector<std::uint8_t> PalettePng(const std::vector<std::uint8_t>& rgba, int size) {
  std::map<std::uint32_t, std::size_t> counts;
  const std::size_t pixels = static_cast<std::size_t>(size) * size;
  const auto colourAt = [&rgba](std::size_t i) {
    std::uint32_t c = 0;
    for (int k = 0; k < 4; ++k) c = (c << 8) | rgba[i * 4 + static_cast<std::size_t>(k)];
    return c;
  };
  for (std::size_t i = 0; i < pixels; ++i) ++counts[colourAt(i)];
  std::vector<std::pair<std::size_t, std::uint32_t>> byUse;
  for (const auto& [colour, count] : counts) byUse.emplace_back(count, colour);
  std::stable_sort(byUse.begin(), byUse.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  const std::size_t entries = std::min<std::size_t>(byUse.size(), 256);
  const auto channel = [](std::uint32_t c, int k) { return static_cast<int>((c >> (24 - 8 * k)) & 0xffu); };
  std::map<std::uint32_t, std::uint8_t> index;
  for (const auto& [count, colour] : byUse) {
    std::size_t best = index.size();
    if (best >= entries) {
      long bestDistance = -1;
      for (std::size_t e = 0; e < entries; ++e) {
        long d = 0;
        for (int k = 0; k < 4; ++k) {
          const long step = channel(colour, k) - channel(byUse[e].second, k);
          d += step * step;
        }
        if (bestDistance < 0 || d < bestDistance) bestDistance = d, best = e;
      }
    }
    index[colour] = static_cast<std::uint8_t>(best);
  }
  std::vector<std::uint8_t> palette, alpha;
  for (std::size_t e = 0; e < entries; ++e) {
    for (int k = 0; k < 3; ++k) palette.push_back(static_cast<std::uint8_t>(channel(byUse[e].second, k)));
    alpha.push_back(static_cast<std::uint8_t>(channel(byUse[e].second, 3)));
  }
  // Rows unfiltered: indices into a palette do not predict one another.
  std::vector<std::uint8_t> rows;
  rows.reserve(pixels + static_cast<std::size_t>(size));
  for (int y = 0; y < size; ++y) {
    rows.push_back(0);
    for (int x = 0; x < size; ++x) rows.push_back(index[colourAt(static_cast<std::size_t>(y) * size + x)]);
  }
  int packedLength = 0;
  unsigned char* packed = stbi_zlib_compress(rows.data(), static_cast<int>(rows.size()), &packedLength, 32);
  if (!packed) return {};
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<std::uint8_t> header;
  for (int v : {size, size})
    for (int shift = 24; shift >= 0; shift -= 8) header.push_back(static_cast<std::uint8_t>(v >> shift));
  header.insert(header.end(), {8, 3, 0, 0, 0});  // 8 bits an index into a palette, no interlace
  PutChunk(png, "IHDR", header);
  PutChunk(png, "PLTE", palette);
  PutChunk(png, "tRNS", alpha);
  PutChunk(png, "IDAT", std::vector<std::uint8_t>(packed, packed + packedLength));
  STBIW_FREE(packed);
  PutChunk(png, "IEND", {});
  return png;
}

bool Write(const std::string& path, int size, bool maskable) {
  const float share = maskable ? 0.6f : 0.82f;  // the coin's share of the side
  // The coin painted at the very size it is shown, as the atlas paints it, and centred whole
  // pixels in: its edges are as sharp as the game's own, and its few colours pack small.
  const int coin = size - 2 * static_cast<int>(std::lround((1.0f - share) * static_cast<float>(size) * 0.5f));
  const int inset = (size - coin) / 2;
  const std::vector<std::uint8_t> coinPixels = render::PaintIcon(render::Icon::Coin, coin);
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
      Rgba c = tile;
      const int cx = column - inset, cy = size - 1 - row - inset;  // the coin's rows are bottom first
      if (cx >= 0 && cx < coin && cy >= 0 && cy < coin) {
        const std::uint8_t* p = &coinPixels[(static_cast<std::size_t>(cy) * coin + cx) * 4];
        c = Over({p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f}, tile);
      }
      std::uint8_t* out = &pixels[(static_cast<std::size_t>(row) * size + column) * 4];
      const float unpremultiply = c.a > 0.0f ? 1.0f / c.a : 0.0f;
      out[0] = static_cast<std::uint8_t>(std::lround(std::clamp(c.r * unpremultiply, 0.0f, 1.0f) * 255.0f));
      out[1] = static_cast<std::uint8_t>(std::lround(std::clamp(c.g * unpremultiply, 0.0f, 1.0f) * 255.0f));
      out[2] = static_cast<std::uint8_t>(std::lround(std::clamp(c.b * unpremultiply, 0.0f, 1.0f) * 255.0f));
      out[3] = static_cast<std::uint8_t>(std::lround(c.a * 255.0f));
    }
  const std::vector<std::uint8_t> png = PalettePng(pixels, size);
  std::FILE* file = png.empty() ? nullptr : std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = std::fwrite(png.data(), 1, png.size(), file) == png.size();
  return std::fclose(file) == 0 && written;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: page-icons DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  for (const bool maskable : {false, true})
    for (const int size : {192, 512}) {
      const std::string path = dir + "/" + (maskable ? "maskable-" : "icon-") + std::to_string(size) + ".png";
      if (!Write(path, size, maskable)) {
        std::fprintf(stderr, "page-icons: cannot write %s\n", path.c_str());
        return 1;
      }
    }
  return 0;
}
