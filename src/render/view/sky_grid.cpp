// sky_grid.cpp: the choice of the sky's grid, of sky_grid.h.
// Depends on: sky_grid.h, glm.
#include "render/view/sky_grid.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace render {

using engine::Vec3;
using engine::Vec4;

SkyGrid CoarsestSkyGrid(const SceneView& view, Vec4 rect, Vec4 skip, const SkyColors& sky, int maxColumns, int maxRows,
                        float levels) {
  const Vec3 right = view.right * view.tanHalfX, up = view.up * view.tanHalf;
  // What the shader would give (clamped to the picture's range, as the framebuffer keeps it).
  auto colour = [&](float x, float y) {
    return glm::clamp(SkyColourOf(view.forward + x * right + y * up, sky, view.fogColor), Vec3(0.0f), Vec3(1.0f));
  };
  auto skipped = [&](float x, float y) { return x > skip.x && x < skip.z && y > skip.y && y < skip.w; };
  std::vector<Vec3> corners;
  // The worst miss of a grid's blend, in 8-bit levels, at points inside its cells.
  auto worst = [&](SkyGrid grid) {
    const int columns = grid.columns, rows = grid.rows;
    const float w = (rect.z - rect.x) / static_cast<float>(columns), h = (rect.w - rect.y) / static_cast<float>(rows);
    auto at = [&](int c, int r) -> Vec3& { return corners[static_cast<std::size_t>(r * (columns + 1) + c)]; };
    corners.resize(static_cast<std::size_t>((columns + 1) * (rows + 1)));
    for (int r = 0; r <= rows; ++r)
      for (int c = 0; c <= columns; ++c)
        at(c, r) = colour(rect.x + w * static_cast<float>(c), rect.y + h * static_cast<float>(r));
    float miss = 0.0f;
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        const Vec3 c00 = at(c, r), c10 = at(c + 1, r), c01 = at(c, r + 1), c11 = at(c + 1, r + 1);
        // The cell's two triangles share the diagonal from (1, 0) to (0, 1).
        for (const auto& [u, v] : {std::pair{0.5f, 0.0f},
                                   {0.0f, 0.5f},
                                   {0.5f, 0.5f},
                                   {0.25f, 0.25f},
                                   {0.75f, 0.75f},
                                   {0.5f, 1.0f},
                                   {1.0f, 0.5f}}) {
          const float x = rect.x + w * (static_cast<float>(c) + u), y = rect.y + h * (static_cast<float>(r) + v);
          if (skipped(x, y)) continue;
          const Vec3 blend = u + v <= 1.0f ? c00 + u * (c10 - c00) + v * (c01 - c00)
                                           : c11 + (1.0f - u) * (c01 - c11) + (1.0f - v) * (c10 - c11);
          const Vec3 e = glm::abs(blend - colour(x, y));
          miss = std::max({miss, e.r, e.g, e.b});
        }
      }
    return 255.0f * miss;
  };
  // Finer the way that helps more, until the blend is close enough or the grid is the finest.
  SkyGrid grid;
  float miss = worst(grid);
  while (miss > levels) {
    const SkyGrid wider{grid.columns * 2, grid.rows}, taller{grid.columns, grid.rows * 2};
    const float wideMiss = wider.columns <= maxColumns ? worst(wider) : 1e9f;
    const float tallMiss = taller.rows <= maxRows ? worst(taller) : 1e9f;
    if (wideMiss >= 1e9f && tallMiss >= 1e9f) break;
    grid = wideMiss < tallMiss ? wider : taller;
    miss = std::min(wideMiss, tallMiss);
  }
  return grid;
}

}  // namespace render
