// mip_chain.cpp: halving an image for its next mip level (mip_chain.h).
// Depends on: mip_chain.h.
#include "render/mip_chain.h"

#include <cstddef>

namespace render {

// Averages each 2 x 2 block channel by channel into one pixel; an odd last column or row is
// dropped, and a side of 1 gives an empty result.
std::vector<std::uint8_t> HalveRgba(const std::vector<std::uint8_t>& rgba, int width, int height) {
  const int w = width / 2, h = height / 2;
  std::vector<std::uint8_t> half(static_cast<std::size_t>(w) * h * 4);
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint8_t* a = &rgba[static_cast<std::size_t>(2 * y) * row + static_cast<std::size_t>(2 * x) * 4];
      const std::uint8_t* b = a + row;
      std::uint8_t* out = &half[(static_cast<std::size_t>(y) * w + x) * 4];
      // Summed as int, so four 255s fit; the 2 rounds to nearest: 1, 1, 2, 2 give 8 / 4 = 2, not
      // 1.
      for (int k = 0; k < 4; ++k) out[k] = static_cast<std::uint8_t>((a[k] + a[k + 4] + b[k] + b[k + 4] + 2) / 4);
    }
  return half;
}

}  // namespace render
