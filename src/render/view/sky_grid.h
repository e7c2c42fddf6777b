// sky_grid.h: how coarse a grid the sky can be shaded on. The sky shader works out its colour at
// a grid's vertices and the rasteriser blends between them; each triangle's edges cost the
// software rasteriser too, so the grid is the coarsest whose blend stays within a couple of
// levels of 8-bit colour of the true sky. A long lens sees a narrow slice of a smooth sky and
// needs only a few cells; the menu's wide one sees the gradient's bend and the sun's glow.
// Depends on: scene_view.h, sky_colour.h, engine (vectors), glm.
#pragma once

#include "render/view/scene_view.h"
#include "render/view/sky_colour.h"

namespace render {

struct SkyGrid {
  int columns = 1, rows = 1;
};

// The coarsest grid, in powers of two up to the given largest, over the picture's rectangle
// `rect` (x0, y0, x1, y1, from -1 to 1) whose two triangles a cell blend the colours of its
// corners to within `levels` of the true colour, leaving out what lies in `skip` (the square
// shaded per pixel around the sun; empty when x1 <= x0). A sky that needs more than the largest
// gets the largest.
SkyGrid CoarsestSkyGrid(const SceneView& view, engine::Vec4 rect, engine::Vec4 skip, const SkyColors& sky,
                        int maxColumns, int maxRows, float levels);

}  // namespace render
