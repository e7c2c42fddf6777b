// renderer.cpp: the pass order of renderer.h.
// Depends on: renderer.h.
#include "render/renderer.h"

namespace render {

bool Renderer::Init(std::string& error, const std::string& fontPath) {
  return scene_.Init(error) && interface_.Init(error, fontPath);
}

void Renderer::Draw(engine::Engine& engine, int width, int height) {
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClearDepthf(1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  scene_.Draw(engine, width, height);
  interface_.DrawWidgets(engine, width, height);
}

}  // namespace render
