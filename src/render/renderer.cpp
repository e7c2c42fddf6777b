// renderer.cpp: the pass order of renderer.h.
// Depends on: renderer.h.
#include "render/renderer.h"

#include <utility>

namespace render {

bool Renderer::Init(std::string& error, engine::UiWords words, const std::string& fontPath) {
  // Every program asked for first, so that the browser's graphics process builds them while
  // the meshes, the sky's grids and the atlases are made.
  scene_.StartPrograms();
  interface_.StartPrograms();
  return scene_.Init(error) && interface_.Init(error, fontPath, std::move(words));
}

void Renderer::Draw(engine::Engine& engine, int width, int height, PassTimes* times, const DrawnFilter* filter) {
  if (times) times->Start();
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  // The scene pass clears the framebuffer, in its sky's colour.
  scene_.Draw(engine, width, height, times, filter);
  if (times) times->scene = times->Lap();
  // A picture of only some things is of the scene alone.
  if (!filter || !filter->only) interface_.DrawWidgets(engine, width, height);
  if (times) times->interface = times->Lap();
}

}  // namespace render
