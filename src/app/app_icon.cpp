// app_icon.cpp: the game's icon on a sandstone disc (app_icon.h).
// Depends on: app_icon.h, render/icons.h.
#include "app/app_icon.h"

#include <algorithm>
#include <cmath>

#include "render/icons.h"

namespace app {

std::vector<std::uint8_t> PaintAppIcon(int size) {
  const std::vector<std::uint8_t> ankh = render::PaintIcon(render::Icon::Ankh, size);
  // Sandstone, as the causeway's; the disc's edge is smoothed over one pixel.
  const float sand[3] = {0.86f, 0.70f, 0.45f};
  const float half = static_cast<float>(size) / 2.0f;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float dx = static_cast<float>(x) + 0.5f - half, dy = static_cast<float>(y) + 0.5f - half;
      const float disc = std::clamp(half - 1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      // The icon's rows run bottom first; the picture's top first.
      const std::size_t from = (static_cast<std::size_t>(size - 1 - y) * size + x) * 4;
      const float alpha = ankh[from + 3] / 255.0f;
      float out[4];
      for (int c = 0; c < 3; ++c) out[c] = ankh[from + c] / 255.0f + sand[c] * disc * (1.0f - alpha);
      out[3] = alpha + disc * (1.0f - alpha);
      std::uint8_t* to = &rgba[(static_cast<std::size_t>(y) * size + x) * 4];
      // Premultiplied inside, straight out.
      for (int c = 0; c < 3; ++c)
        to[c] = static_cast<std::uint8_t>(std::lround(255.0f * (out[3] > 0 ? std::min(out[c] / out[3], 1.0f) : 0)));
      to[3] = static_cast<std::uint8_t>(std::lround(255.0f * out[3]));
    }
  }
  return rgba;
}

}  // namespace app
