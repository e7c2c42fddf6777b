// sky_pass.cpp: the sky of sky_pass.h: its grids, the rectangles they cover, and the sun's square.
// Depends on: sky_pass.h, gl_program.h, glm.
#include "render/sky_pass.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "render/gl_program.h"
#include "render/view/sky_colour.h"

namespace render {
namespace {

// The rectangle's corners (x0, y0, x1, y1 in the picture, -1..1) from the grid's 0..1.
const char* kSkyVertexHead = R"(#version 300 es
precision highp float;
layout(location = 0) in vec2 aCorner;
uniform vec4 uRect;
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
)";

const char* kGridVertexBody = R"(
out vec3 vColour;
void main() {
  vec2 p = mix(uRect.xy, uRect.zw, aCorner);
  vColour = SkyColour(uForward + p.x * uRight + p.y * uUp);
  gl_Position = vec4(p, 0.0, 1.0);
}
)";
const char* kGridFragment = R"(#version 300 es
precision mediump float;
in vec3 vColour;
out vec4 fragColor;
void main() { fragColor = vec4(vColour, 1.0); }
)";

const char* kPixelsVertexBody = R"(
out vec3 vRay;
void main() {
  vec2 p = mix(uRect.xy, uRect.zw, aCorner);
  vRay = uForward + p.x * uRight + p.y * uUp;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";
const char* kPixelsFragmentHead = R"(#version 300 es
precision highp float;
in vec3 vRay;
out vec4 fragColor;
)";
const char* kPixelsFragmentBody = R"(
void main() { fragColor = vec4(SkyColour(vRay), 1.0); }
)";

// The finest grids the sky is shaded on; the sky takes the coarsest that shows it to within two
// levels of 8-bit colour (sky_grid.h), in powers of two up to these, chosen again whenever the
// view or the colours change.
constexpr int kGridColumns = 16, kGridRows = 32;
constexpr int kColumnSteps = 5, kRowSteps = 6;  // 1 to 16 columns, 1 to 32 rows
static_assert(kGridColumns == 1 << (kColumnSteps - 1) && kGridRows == 1 << (kRowSteps - 1));
constexpr float kGridLevels = 2.0f;
// Above the haze the sky bends gently, and the menu's wide lens, which asks the finest of
// everything, shows within two levels of its 32 rows' picture with 16: half the triangles, each
// of which costs the software rasteriser as much as a few hundred pixels.
constexpr int kUpperGridRows = 16;
// Up to this elevation of the view ray the sky has a grid of its own, its rows a small step of
// elevation apart: the haze ends at 0.015, and the gradient's square root is steep near 0.
// Within this angle of the sun the sky is shaded per pixel: the disc's edge is at about 0.06.
constexpr float kHazeElevation = 0.03f;
constexpr float kSunReach = 0.25f;
// A triangle of a grid costs the software rasteriser about as much as this many pixels of the
// sky's own shader (the menu's haze grid of 1,024 triangles against its band shaded per pixel,
// and a run's band of 512). Where the haze grid's triangles are smaller than that on average
// (the menu's wide lens sees the band a dozen or so pixels tall) the band is shaded per pixel:
// cheaper, and the sky itself.
constexpr float kPixelsPerGridTriangle = 128.0f;

// The index of the finest grid's point, after the quad's four corners.
GLushort GridPoint(int column, int row) { return static_cast<GLushort>(4 + row * (kGridColumns + 1) + column); }

// The desert floor's cells reach this far from the eye in every direction.
constexpr float kGroundReach = 750.0f;

// Where the sky must be drawn from, in the picture's y (-1 bottom, 1 top): below the line where
// the desert floor ends (its cells' edge at the picture's sides, or the draw distance, a line of
// constant depth and so level in the picture) the floor covers the sky, and the rasteriser need
// not shade it twice.
float SkyBottom(const SceneView& view) {
  const float reach =
      std::min(0.9f * view.drawDistance, kGroundReach / std::sqrt(1.0f + view.tanHalfX * view.tanHalfX));
  const float drop = std::atan2(std::max(view.eye.y - view.groundY, 0.0f), reach) + glm::radians(0.5f);
  const engine::Vec3 level = glm::normalize(engine::Vec3(view.forward.x, 0.0f, view.forward.z));
  const engine::Vec3 ray = level * std::cos(drop) - engine::Vec3(0.0f, std::sin(drop), 0.0f);
  const float depth = glm::dot(ray, view.forward);
  if (depth <= 1e-3f) return -1.0f;
  return std::clamp(glm::dot(ray, view.up) / (depth * view.tanHalf), -1.0f, 1.0f);
}

// The lowest line of the picture above which every ray rises at least `elevation`, searched
// from the picture's middle column and its sides (the sides' rays, being longer, rise least).
float LineAboveElevation(const engine::Vec3& forward, const engine::Vec3& right, const engine::Vec3& up,
                         float elevation) {
  auto lowest = [&](float y) {
    float e = 1.0f;
    for (float x : {-1.0f, 0.0f, 1.0f}) e = std::min(e, glm::normalize(forward + x * right + y * up).y);
    return e;
  };
  if (lowest(-1.0f) >= elevation) return -1.0f;
  if (lowest(1.0f) < elevation) return 1.0f;
  float below = -1.0f, above = 1.0f;
  for (int i = 0; i < 20; ++i) {
    const float mid = 0.5f * (below + above);
    (lowest(mid) >= elevation ? above : below) = mid;
  }
  return above;
}

}  // namespace

SkyPass::~SkyPass() {
  for (const Program* p : {&grid_, &pixels_})
    if (p->id) glDeleteProgram(p->id);
  if (indices_) glDeleteBuffers(1, &indices_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void SkyPass::StartPrograms() {
  const std::string head = kSkyVertexHead, colour = SkyColourShader();
  const std::string gridVertex = head + colour + kGridVertexBody;
  const std::string pixelsVertex = head + kPixelsVertexBody;
  const std::string pixelsFragment = std::string(kPixelsFragmentHead) + colour + kPixelsFragmentBody;
  grid_.id = StartProgram(gridVertex.c_str(), kGridFragment);
  pixels_.id = StartProgram(pixelsVertex.c_str(), pixelsFragment.c_str());
}

bool SkyPass::Init(std::string& error) {
  if (!grid_.id) StartPrograms();
  // A quad's four corners (drawn as a strip), then the grid's points.
  std::vector<float> corners = {0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f};
  for (int row = 0; row <= kGridRows; ++row)
    for (int column = 0; column <= kGridColumns; ++column) {
      corners.push_back(static_cast<float>(column) / kGridColumns);
      corners.push_back(static_cast<float>(row) / kGridRows);
    }
  // Every grid of the finest's points, coarser ones taking every second, fourth... of them.
  static_assert(std::tuple_size_v<decltype(grids_)> == kColumnSteps * kRowSteps);
  std::vector<GLushort> indices;
  for (int c = 0; c < kColumnSteps; ++c)
    for (int r = 0; r < kRowSteps; ++r) {
      const int dx = kGridColumns >> c, dy = kGridRows >> r;
      grids_[static_cast<std::size_t>(c * kRowSteps + r)] = {static_cast<GLsizei>(indices.size()),
                                                             6 * (1 << c) * (1 << r)};
      for (int row = 0; row < kGridRows; row += dy)
        for (int column = 0; column < kGridColumns; column += dx)
          for (GLushort i :
               {GridPoint(column, row), GridPoint(column + dx, row), GridPoint(column, row + dy),
                GridPoint(column + dx, row), GridPoint(column + dx, row + dy), GridPoint(column, row + dy)})
            indices.push_back(i);
    }
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &indices_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(float)), corners.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
               GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindVertexArray(0);

  for (Program* p : {&grid_, &pixels_}) {
    Program& program = *p;
    if (!FinishProgram(program.id, error)) return false;
    program.uRect = glGetUniformLocation(program.id, "uRect");
    program.uForward = glGetUniformLocation(program.id, "uForward");
    program.uRight = glGetUniformLocation(program.id, "uRight");
    program.uUp = glGetUniformLocation(program.id, "uUp");
    program.uZenith = glGetUniformLocation(program.id, "uZenith");
    program.uHorizon = glGetUniformLocation(program.id, "uHorizon");
    program.uSunDisc = glGetUniformLocation(program.id, "uSunDisc");
    program.uFog = glGetUniformLocation(program.id, "uFogColor");
  }
  return true;
}

void SkyPass::DrawRect(const Program& program, engine::Vec4 rect, const SkyGrid* grid) {
  if (rect.z <= rect.x || rect.w <= rect.y) return;
  glUseProgram(program.id);
  glUniform4fv(program.uRect, 1, glm::value_ptr(rect));
  if (grid) {
    const int c = std::countr_zero(static_cast<unsigned>(grid->columns)),
              r = std::countr_zero(static_cast<unsigned>(grid->rows));
    const GridRange& range = grids_[static_cast<std::size_t>(c * kRowSteps + r)];
    glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_SHORT,
                   reinterpret_cast<const void*>(static_cast<std::size_t>(range.first) * sizeof(GLushort)));
  } else {
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  }
}

SkyPass::GridCache::~GridCache() {
  if (cells_) glDeleteBuffers(1, &cells_);
}

void SkyPass::GridCache::KeepCells(engine::Vec4 rect, engine::Vec4 skip) {
  // The finest grid's points, as Init lays them out; a cell wholly inside the square goes.
  const int dx = kGridColumns / grid_.columns, dy = kGridRows / grid_.rows;
  const float w = (rect.z - rect.x) / static_cast<float>(grid_.columns),
              h = (rect.w - rect.y) / static_cast<float>(grid_.rows);
  std::vector<GLushort> indices;
  for (int r = 0; r < grid_.rows; ++r)
    for (int c = 0; c < grid_.columns; ++c) {
      const float x0 = rect.x + w * static_cast<float>(c), y0 = rect.y + h * static_cast<float>(r);
      if (x0 >= skip.x && x0 + w <= skip.z && y0 >= skip.y && y0 + h <= skip.w) continue;
      const int column = c * dx, row = r * dy;
      for (GLushort i : {GridPoint(column, row), GridPoint(column + dx, row), GridPoint(column, row + dy),
                         GridPoint(column + dx, row), GridPoint(column + dx, row + dy), GridPoint(column, row + dy)})
        indices.push_back(i);
    }
  if (!cells_) glGenBuffers(1, &cells_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, cells_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)), indices.data(),
               GL_STATIC_DRAW);
  cellIndices_ = static_cast<GLsizei>(indices.size());
}

void SkyPass::GridCache::DrawCells(GLuint gridIndices) const {
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, cells_);
  glDrawElements(GL_TRIANGLES, cellIndices_, GL_UNSIGNED_SHORT, nullptr);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gridIndices);
}

const SkyGrid& SkyPass::GridCache::For(const SceneView& view, engine::Vec4 rect, engine::Vec4 skip,
                                       const SkyColors& sky, int maxRows) {
  const Key now{rect,       skip,        view.forward, view.right * view.tanHalfX, view.up * view.tanHalf,
                sky.zenith, sky.horizon, view.fogColor};
  if (!valid_ || !(now == key_)) {
    key_ = now;
    grid_ = CoarsestSkyGrid(view, rect, skip, sky, kGridColumns, maxRows, kGridLevels);
    valid_ = true;
    KeepCells(rect, skip);
  }
  return grid_;
}

void SkyPass::Draw(engine::Engine& engine, const SceneView* seen, int width, int height) {
  const SkyColors sky = SkyOf(engine);
  // One clear of everything, stencil too: a clear of depth alone on a depth and stencil buffer
  // is a masked write of every pixel, where this is a plain fill. Wherever the sky and the
  // desert leave the picture, it is the horizon's colour. (The colour is cleared even where
  // they cover it all: on the software rasteriser a frame that skips it draws slower.)
  glClearColor(sky.horizon.r, sky.horizon.g, sky.horizon.b, 1.0f);
  glClearDepthf(1.0f);
  glClearStencil(0);
  glDepthMask(GL_TRUE);
  glStencilMask(0xff);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
  sunSquare_ = engine::Vec4(0.0f);
  if (!seen) return;  // no camera: the plain horizon colour
  const SceneView& view = *seen;
  const engine::Vec3 right = view.right * view.tanHalfX, up = view.up * view.tanHalf;
  // Looking down from the long lens, the desert fills the whole picture: the sky would be
  // drawn only to be covered.
  const engine::Vec3 top = view.forward + up;
  if (top.y < -0.02f && view.eye.y / -top.y < 600.0f) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  for (const Program* p : {&grid_, &pixels_}) {
    glUseProgram(p->id);
    glUniform3fv(p->uForward, 1, glm::value_ptr(view.forward));
    glUniform3fv(p->uRight, 1, glm::value_ptr(right));
    glUniform3fv(p->uUp, 1, glm::value_ptr(up));
    glUniform3fv(p->uZenith, 1, glm::value_ptr(sky.zenith));
    glUniform3fv(p->uHorizon, 1, glm::value_ptr(sky.horizon));
    glUniform3fv(p->uSunDisc, 1, glm::value_ptr(kSunDisc));
    glUniform3fv(p->uFog, 1, glm::value_ptr(view.fogColor));
  }
  const float bottom = SkyBottom(view);
  const float hazeTop = std::max(bottom, LineAboveElevation(view.forward, right, up, kHazeElevation));
  // The square around the sun's disc, where it is in sight, shaded per pixel over the grid.
  engine::Vec4& sun = sunSquare_;
  const float depth = glm::dot(kSunDisc, view.forward);
  if (depth > std::cos(1.2f)) {
    const float x = glm::dot(kSunDisc, view.right) / (depth * view.tanHalfX);
    const float y = glm::dot(kSunDisc, view.up) / (depth * view.tanHalf);
    const float reach = std::tan(kSunReach) / depth;
    const float rx = reach / view.tanHalfX, ry = reach / view.tanHalf;
    sun = engine::Vec4(std::max(x - rx, -1.0f), std::max(y - ry, hazeTop), std::min(x + rx, 1.0f),
                       std::min(y + ry, 1.0f));
  }
  const engine::Vec4 upper(-1.0f, hazeTop, 1.0f, 1.0f), haze(-1.0f, bottom, 1.0f, hazeTop);
  // The grids are chosen (and their cells' indices uploaded) outside the sky's vertex array.
  glBindVertexArray(0);
  upperGrid_.For(view, upper, sun, sky, kUpperGridRows);
  const SkyGrid& hazeGrid = hazeGrid_.For(view, haze, sun, sky, kGridRows);
  glBindVertexArray(vao_);
  if (upper.w > upper.y) {
    glUseProgram(grid_.id);
    glUniform4fv(grid_.uRect, 1, glm::value_ptr(upper));
    upperGrid_.DrawCells(indices_);
  }
  const float hazePixels = 0.25f * (hazeTop - bottom) * static_cast<float>(width) * static_cast<float>(height);
  const bool perPixel = hazePixels < kPixelsPerGridTriangle * static_cast<float>(2 * hazeGrid.columns * hazeGrid.rows);
  DrawRect(perPixel ? pixels_ : grid_, haze, perPixel ? nullptr : &hazeGrid);
  glBindVertexArray(0);
}

void SkyPass::DrawSun() {
  if (sunSquare_.z <= sunSquare_.x) return;
  // At the far end of depth, and drawn only where the depth is still the clear's. The depth
  // test stays on.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDepthRangef(1.0f, 1.0f);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(vao_);
  DrawRect(pixels_, sunSquare_, nullptr);
  glBindVertexArray(0);
  glDepthRangef(0.0f, 1.0f);
  glDepthMask(GL_TRUE);
}

}  // namespace render
