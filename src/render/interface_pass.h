// interface_pass.h: the flat part of the picture, drawn over the scene: the interface
// (interface_painter.h: widgets, the house banner and adverts), placed
// by engine/screen_layout.h so that a button is drawn where the hosts hit-test it. A shader for
// each kind of shape draws it: plates shaped from signed distances, the distance-field font and
// the icon atlas, blended premultiplied.
// Depends on: engine, text_atlas.h, icons.h, ui_batch.h, OpenGL ES 3.0 (a current context).
#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/ui_words.h"
#include "render/icons.h"
#include "render/interface_layer.h"
#include "render/text_atlas.h"
#include "render/ui_batch.h"

namespace render {

// Fonts baked at start-up when the atlas baked at build time is missing.
inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Tried when the font asked for cannot be read.
inline constexpr const char* kFallbackFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class InterfacePass {
 public:
  InterfacePass() = default;
  ~InterfacePass();
  InterfacePass(const InterfacePass&) = delete;
  InterfacePass& operator=(const InterfacePass&) = delete;

  // The kinds' programs: one per UiKind, and plates with papyrus fibres.
  static constexpr int kPapyrus = 5, kPrograms = 6;

  // Asks for the kinds' programs, which the driver may build while the start goes on; Init
  // (which asks for them itself if need be) waits for them last.
  void StartPrograms();
  // `fontPath` is the baked atlas (text_atlas.h) or a font to bake; a missing font only costs
  // the text. `words` are the levels' words and prices the widgets show.
  bool Init(std::string& error, const std::string& fontPath, engine::UiWords words);
  void DrawWidgets(engine::Engine& engine, int width, int height);

 private:
  // Draws the frame's batch, or lays the kept layer over the picture while it is the same.
  void Flush(int width, int height, float unit = 1.0f);
  void Draw(const std::vector<UiVertex>& vertices, int width, int height, float unit, GLuint iconTexture);
  void LoadFont(const std::string& fontPath);

  struct KindProgram {
    GLuint id = 0;
    GLint uViewport = -1, uUnit = -1, uFont = -1, uIcons = -1;
  };
  std::array<KindProgram, kPrograms> programs_{};
  GLuint vao_ = 0, vbo_ = 0, icons_ = 0, fontTexture_ = 0;
  UiBatch batch_;
  InterfaceLayer layer_;
  TextAtlas font_;
  IconAtlas iconAtlas_;  // its pixels are dropped once uploaded
  engine::UiWords words_;
};

}  // namespace render
