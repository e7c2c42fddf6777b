// sky_pass.h: the sky behind the scene: the level's sky material as a gradient from its horizon
// colour to its zenith colour by the height of each view ray, with the sun's disc and glow
// (view/sky_colour.h). The gradient is shaded at the vertices of grids, one over the band where
// the desert meets the sky (the haze and the gradient's steep start, whose rows are close) and
// one above it, and only the sun's sharp disc at every pixel: the software rasteriser pays per
// pixel, and the sky is much of a phone's tall picture. Where the band is so thin that its grid's
// triangles would cost more than its pixels, it is shaded per pixel too.
// Depends on: engine, view (scene view, sky grid, sky colour), OpenGL ES 3.0 (a current context).
#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <string>

#include "engine/engine.h"
#include "render/view/scene_view.h"
#include "render/view/sky_grid.h"

namespace render {

class SkyPass {
 public:
  SkyPass() = default;
  ~SkyPass();
  SkyPass(const SkyPass&) = delete;
  SkyPass& operator=(const SkyPass&) = delete;

  // The programs asked for, then (in Init, which asks for them itself if need be) the grids'
  // buffers made and the programs waited for.
  void StartPrograms();
  bool Init(std::string& error);
  // Clears the framebuffer (colour, depth and stencil) and draws the sky gradient; no depth.
  // Without a view, the sky's horizon colour. The square around the sun's disc is kept for
  // DrawSun. The picture's size in pixels weighs a grid's triangles against shading per pixel.
  void Draw(engine::Engine& engine, const SceneView* view, int width, int height);
  // The square around the sun's disc, shaded per pixel, only where the scene left the sky in
  // sight: it goes after everything that writes depth, so the shader runs on no pixel that a
  // pylon or an obelisk hides.
  void DrawSun();

 private:
  // The sky's shader, shading each vertex of a grid or each pixel (the sun's disc, which is
  // sharp), over a rectangle of the picture.
  struct Program {
    GLuint id = 0;
    GLint uRect = -1, uForward = -1, uRight = -1, uUp = -1, uZenith = -1, uHorizon = -1, uSunDisc = -1, uFog = -1;
  };
  struct GridRange {
    GLsizei first = 0, count = 0;  // in the index buffer
  };
  // The grid a rectangle of the sky was last given, kept while nothing it depends on changes,
  // and the indices of its cells that the sun's square (`skip`) leaves in part or whole in sight:
  // the square is shaded per pixel over them all the same.
  class GridCache {
   public:
    GridCache() = default;
    ~GridCache();
    GridCache(const GridCache&) = delete;
    GridCache& operator=(const GridCache&) = delete;
    const SkyGrid& For(const SceneView& view, engine::Vec4 rect, engine::Vec4 skip, const SkyColors& sky, int maxRows);
    // The kept cells' triangles, from the index buffer of the grid last chosen; bound to the
    // vertex array in use only while they are drawn.
    void DrawCells(GLuint gridIndices) const;

   private:
    void KeepCells(engine::Vec4 rect, engine::Vec4 skip);

    struct Key {
      engine::Vec4 rect, skip;
      engine::Vec3 forward, right, up, zenith, horizon, fog;
      bool operator==(const Key&) const = default;
    };
    Key key_{};
    SkyGrid grid_;
    bool valid_ = false;
    GLuint cells_ = 0;
    GLsizei cellIndices_ = 0;
  };

  // A rectangle of the picture, on a grid or (without one) shaded per pixel.
  void DrawRect(const Program& program, engine::Vec4 rect, const SkyGrid* grid);

  Program grid_, pixels_;
  std::array<GridRange, 30> grids_{};  // by columns' and rows' powers of two
  GridCache upperGrid_, hazeGrid_;
  engine::Vec4 sunSquare_{0.0f};  // this frame's, in the picture (empty when x1 <= x0)
  GLuint vao_ = 0, vbo_ = 0, indices_ = 0;
};

}  // namespace render
