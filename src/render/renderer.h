// renderer.h: the picture of one engine state: the sky, the scene through the main camera, then
// the interface. It only reads the engine; nothing in the game knows it exists.
// Depends on: engine, scene_pass.h, interface_pass.h, OpenGL ES 3.0 (a current context).
#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/ui_words.h"
#include "render/interface_pass.h"
#include "render/pass_times.h"
#include "render/scene_pass.h"

namespace render {

class Renderer {
 public:
  // Needs the context current. False (with the reason) when the shaders do not build; a
  // missing font only costs the text. `words` are what the interface says (the levels').
  bool Init(std::string& error, engine::UiWords words, const std::string& fontPath = kDefaultFontPath);
  // Draws into the bound framebuffer of `width` x `height` pixels; with `times`, each pass is
  // finished and timed (the benchmark's breakdown); with `filter`, only some of the scene (for
  // measuring by pixels).
  void Draw(engine::Engine& engine, int width, int height, PassTimes* times = nullptr,
            const DrawnFilter* filter = nullptr);

 private:
  ScenePass scene_;
  InterfacePass interface_;
};

}  // namespace render
