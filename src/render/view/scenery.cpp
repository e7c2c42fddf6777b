// scenery.cpp: the track's dressing of scenery.h.
// Depends on: scenery.h, glm.
#include "render/view/scenery.h"

#include <cmath>
#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>

namespace render {
namespace {

using engine::Mat4;
using engine::Vec3;

// A small integer hash: the same floor position always gives the same dressing.
std::uint32_t Hash(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

float Unit(std::uint32_t seed) { return static_cast<float>(Hash(seed) & 0xffffU) / 65535.0f; }

Mat4 At(Vec3 p, float yaw, float scale = 1.0f) {
  return glm::scale(glm::rotate(glm::translate(Mat4(1.0f), p), yaw, Vec3(0, 1, 0)), Vec3(scale));
}

}  // namespace

void AddTrackDecor(std::string_view pieceName, Vec3 centre, float length, float groundY, std::vector<Decor>& out) {
  const auto seed = static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(centre.z)));
  const float start = centre.z - length * 0.5f;
  const bool ruins = pieceName.find("Ruins") != std::string_view::npos;
  const bool tunnel = pieceName.find("Tunnel") != std::string_view::npos;
  if (ruins) {
    // Temple walls both sides, broken into pieces with gaps, and a sphinx keeping watch.
    for (int i = 0; i < 18; ++i) {
      const std::uint32_t s = seed * 31U + static_cast<std::uint32_t>(i);
      if (Unit(s) < 0.25f) continue;
      const float z = start + 6.0f + 13.0f * static_cast<float>(i);
      for (float side : {-1.0f, 1.0f})
        out.push_back({MeshId::TempleWall,
                       At(Vec3(side * (7.4f + 0.6f * Unit(s + 7U)), groundY, z), side < 0 ? 0.0f : 3.14159f)});
    }
    for (int i = 0; i < 2; ++i) {
      const float side = (Hash(seed + static_cast<std::uint32_t>(i)) & 1U) ? 1.0f : -1.0f;
      out.push_back({MeshId::Sphinx, At(Vec3(side * 12.5f, groundY, start + 60.0f + 110.0f * static_cast<float>(i)),
                                        side < 0 ? 1.2f : -1.2f)});
    }
  } else if (!tunnel) {
    // Open desert: palms in small groves near the way.
    for (int i = 0; i < 10; ++i) {
      const std::uint32_t s = seed * 17U + static_cast<std::uint32_t>(i) * 5U;
      if (Unit(s) < 0.4f) continue;
      const float side = Unit(s + 1U) < 0.5f ? -1.0f : 1.0f;
      const float x = side * (11.0f + 5.0f * Unit(s + 2U));
      out.push_back({MeshId::Palm, At(Vec3(x, groundY, start + 24.0f * static_cast<float>(i) + 8.0f * Unit(s + 3U)),
                                      6.28f * Unit(s + 4U), 0.9f + 0.3f * Unit(s + 5U))});
    }
  }
  // Pyramids far off on the horizon, on every piece.
  for (int i = 0; i < 2; ++i) {
    const std::uint32_t s = seed * 13U + static_cast<std::uint32_t>(i) * 3U;
    const float side = i == 0 ? -1.0f : 1.0f;
    out.push_back(
        {MeshId::Pyramid, At(Vec3(side * (140.0f + 80.0f * Unit(s)), groundY, centre.z + 200.0f * Unit(s + 1U)),
                             0.3f * Unit(s + 2U), 0.7f + 0.6f * Unit(s + 3U))});
  }
}

}  // namespace render
