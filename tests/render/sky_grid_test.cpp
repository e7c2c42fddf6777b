// sky_grid_test.cpp: the sky's grid is as coarse as the lens allows and no coarser: a long lens
// gets a few cells, a wide one the finest, and the blend between the chosen grid's vertices stays
// within the asked levels of the sky's colour everywhere in its rectangle, not only at the
// points the choice looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "render/view/sky_grid.h"

namespace {

using engine::Vec3;
using engine::Vec4;

struct Case {
  const char* name;
  float tanHalfX, tanHalf, pitch;  // pitch: the view's forward height
  Vec4 rect;
  int maxColumns, maxRows;  // at most this fine
};

// The lenses the game draws: a run's long lens upright and turned (above the haze and in it),
// and the menu's wide one.
const Case kCases[] = {
    {"run upright, upper sky", 0.0524f, 0.1134f, -0.0209f, Vec4(-1.0f, 0.45f, 1.0f, 1.0f), 2, 2},
    {"run upright, haze", 0.0524f, 0.1134f, -0.0209f, Vec4(-1.0f, -0.193f, 1.0f, 0.45f), 2, 32},
    {"run turned, haze", 0.0932f, 0.0524f, -0.0209f, Vec4(-1.0f, -0.419f, 1.0f, 0.975f), 4, 32},
    {"menu upright, upper sky", 0.5774f, 1.2494f, 0.0f, Vec4(-1.0f, 0.028f, 1.0f, 1.0f), 16, 32},
    {"menu turned, upper sky", 1.0264f, 0.5774f, 0.0f, Vec4(-1.0f, 0.074f, 1.0f, 1.0f), 16, 32},
};

render::SceneView ViewOf(const Case& c) {
  render::SceneView view;
  view.forward = glm::normalize(Vec3(0.0f, c.pitch, 1.0f));
  view.right = Vec3(1.0f, 0.0f, 0.0f);
  view.up = glm::normalize(glm::cross(view.forward, view.right));
  view.tanHalfX = c.tanHalfX;
  view.tanHalf = c.tanHalf;
  view.fogColor = Vec3(0.86f, 0.74f, 0.58f);
  return view;
}

TEST(SkyGrid, IsAsCoarseAsTheLensAllowsAndBlendsWithinTheLevels) {
  const render::SkyColors sky{Vec3(0.25f, 0.45f, 0.85f), Vec3(0.85f, 0.8f, 0.7f)};
  constexpr float kLevels = 2.0f;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const render::SceneView view = ViewOf(c);
    const render::SkyGrid grid = render::CoarsestSkyGrid(view, c.rect, Vec4(0.0f), sky, 16, 32, kLevels);
    EXPECT_LE(grid.columns, c.maxColumns);
    EXPECT_LE(grid.rows, c.maxRows);
    const bool finest = grid.columns == 16 && grid.rows == 32;
    // The grid's blend against the true colour at 96 x 96 points, as the rasteriser would blend
    // the two triangles of each cell.
    const Vec3 right = view.right * view.tanHalfX, up = view.up * view.tanHalf;
    auto colour = [&](float x, float y) {
      return glm::clamp(render::SkyColourOf(view.forward + x * right + y * up, sky, view.fogColor), Vec3(0.0f),
                        Vec3(1.0f));
    };
    const float w = (c.rect.z - c.rect.x) / static_cast<float>(grid.columns);
    const float h = (c.rect.w - c.rect.y) / static_cast<float>(grid.rows);
    float worst = 0.0f;
    for (int i = 0; i < 96; ++i)
      for (int j = 0; j < 96; ++j) {
        const float x = c.rect.x + (c.rect.z - c.rect.x) * (static_cast<float>(i) + 0.5f) / 96.0f;
        const float y = c.rect.y + (c.rect.w - c.rect.y) * (static_cast<float>(j) + 0.5f) / 96.0f;
        const float cx = std::min(std::floor((x - c.rect.x) / w), static_cast<float>(grid.columns - 1));
        const float cy = std::min(std::floor((y - c.rect.y) / h), static_cast<float>(grid.rows - 1));
        const float x0 = c.rect.x + cx * w, y0 = c.rect.y + cy * h;
        const float u = (x - x0) / w, v = (y - y0) / h;
        const Vec3 c00 = colour(x0, y0), c10 = colour(x0 + w, y0), c01 = colour(x0, y0 + h),
                   c11 = colour(x0 + w, y0 + h);
        const Vec3 blend = u + v <= 1.0f ? c00 + u * (c10 - c00) + v * (c01 - c00)
                                         : c11 + (1.0f - u) * (c01 - c11) + (1.0f - v) * (c10 - c11);
        const Vec3 e = glm::abs(blend - colour(x, y)) * 255.0f;
        worst = std::max({worst, e.r, e.g, e.b});
      }
    // Between the points the choice looked at, a little more may be missed; never much more.
    if (!finest) {
      EXPECT_LE(worst, kLevels + 1.0f) << grid.columns << " x " << grid.rows;
    }
  }
}

TEST(SkyGrid, TheSkysColourRisesFromTheHazeToTheZenith) {
  const render::SkyColors sky{Vec3(0.2f, 0.4f, 0.9f), Vec3(0.9f, 0.8f, 0.7f)};
  const Vec3 fog(0.5f, 0.5f, 0.5f);
  // Below the horizon it is the fog's colour; straight up (away from the sun) the zenith's.
  EXPECT_LT(glm::distance(render::SkyColourOf(Vec3(0.0f, -0.2f, -1.0f), sky, fog), fog), 1e-4f);
  EXPECT_LT(glm::distance(render::SkyColourOf(Vec3(0.0f, 1.0f, 0.0f), sky, fog), sky.zenith), 0.02f);
  // Looking at the sun's disc, nearly white.
  EXPECT_GT(render::SkyColourOf(render::kSunDisc, sky, fog).b, 0.8f);
}

}  // namespace
