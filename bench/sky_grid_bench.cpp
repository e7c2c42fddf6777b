// sky_grid_bench.cpp: choosing the sky's grid, done again whenever the view or the sky's colours
// change (while a lens eases into a tunnel, every frame): for a run's long lens and the menu's
// wide one, which needs the finest grid and so the longest search.
#include <benchmark/benchmark.h>

#include "render/view/sky_grid.h"

namespace {

using engine::Vec3;
using engine::Vec4;

void ChooseSkyGrid(benchmark::State& state, float tanHalfX, float tanHalf, float pitch, Vec4 rect) {
  render::SceneView view;
  view.forward = glm::normalize(Vec3(0.0f, pitch, 1.0f));
  view.up = glm::normalize(glm::cross(view.forward, view.right));
  view.tanHalfX = tanHalfX;
  view.tanHalf = tanHalf;
  const render::SkyColors sky{Vec3(0.25f, 0.45f, 0.85f), Vec3(0.85f, 0.8f, 0.7f)};
  for (auto _ : state) benchmark::DoNotOptimize(render::CoarsestSkyGrid(view, rect, Vec4(0.0f), sky, 16, 32, 2.0f));
}

BENCHMARK_CAPTURE(ChooseSkyGrid, run_upright_haze, 0.0524f, 0.1134f, -0.0209f, Vec4(-1.0f, -0.193f, 1.0f, 0.45f));
BENCHMARK_CAPTURE(ChooseSkyGrid, menu_upright_upper, 0.5774f, 1.2494f, 0.0f, Vec4(-1.0f, 0.028f, 1.0f, 1.0f));

}  // namespace
