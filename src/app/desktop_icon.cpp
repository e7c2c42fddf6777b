// desktop_icon.cpp: ankh-desktop-icon, the build's maker of the desktop icon: the game's own
// ankh key icon (render/icons.h, drawn from signed distances as in the interface) on a
// sandstone disc, written as a 128 x 128 PNG for the desktop file that `cmake --install` puts
// under the prefix. Run by the build only; not installed.
//   ankh-desktop-icon OUT.png
// Depends on: render/icons.h, stb_image_write (the render library holds its implementation).
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <vector>

#include "render/icons.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: ankh-desktop-icon OUT.png\n", stderr);
    return 2;
  }
  const render::IconAtlas atlas = render::BuildIconAtlas();
  constexpr int kSize = render::IconAtlas::kCell;
  const engine::Vec2 uv = atlas.uv0(render::Icon::Ankh);
  const int x0 = static_cast<int>(std::lround(uv.x * static_cast<float>(atlas.width) - 0.5f));
  const int y0 = static_cast<int>(std::lround(uv.y * static_cast<float>(atlas.height) - 0.5f));
  // Sandstone, as the causeway's; the disc's edge is smoothed over one pixel.
  const float sand[3] = {0.86f, 0.70f, 0.45f};
  std::vector<std::uint8_t> png(static_cast<std::size_t>(kSize * kSize * 4));
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - kSize / 2.0f, dy = static_cast<float>(y) + 0.5f - kSize / 2.0f;
      const float disc = std::clamp(kSize / 2.0f - 1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      // The atlas's rows run bottom first; the PNG's top first.
      const std::size_t from = static_cast<std::size_t>(((y0 + kSize - 1 - y) * atlas.width + x0 + x) * 4);
      const float alpha = atlas.rgba[from + 3] / 255.0f;
      float out[4];
      for (int c = 0; c < 3; ++c) out[c] = atlas.rgba[from + c] / 255.0f + sand[c] * disc * (1.0f - alpha);
      out[3] = alpha + disc * (1.0f - alpha);
      std::uint8_t* to = &png[static_cast<std::size_t>((y * kSize + x) * 4)];
      // Premultiplied inside, straight in the file.
      for (int c = 0; c < 3; ++c) to[c] = static_cast<std::uint8_t>(std::lround(255.0f * (out[3] > 0 ? out[c] / out[3] : 0)));
      to[3] = static_cast<std::uint8_t>(std::lround(255.0f * out[3]));
    }
  }
  if (!stbi_write_png(argv[1], kSize, kSize, 4, png.data(), kSize * 4)) {
    std::fprintf(stderr, "ankh-desktop-icon: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
