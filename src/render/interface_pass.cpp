// interface_pass.cpp: the sky and widget passes of interface_pass.h.
// Depends on: interface_pass.h, gl_program.h, engine (widgets, screen layout), text_atlas.h.
#include "render/interface_pass.h"

#include <cstddef>
#include <cstdio>

#include "engine/screen_layout.h"
#include "engine/widgets.h"
#include "render/gl_program.h"

namespace render {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

const char* kFlatVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aTextured;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColor;
out float vTextured;
void main() {
  vUv = aUv;
  vColor = aColor;
  vTextured = aTextured;
  gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFlatFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
in float vTextured;
uniform sampler2D uFont;
out vec4 fragColor;
void main() {
  float coverage = vTextured > 0.5 ? texture(uFont, vUv).r : 1.0;
  fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

}  // namespace

InterfacePass::~InterfacePass() {
  if (program_) glDeleteProgram(program_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool InterfacePass::Init(std::string& error, const std::string& fontPath) {
  program_ = LinkProgram(kFlatVertex, kFlatFragment, error);
  if (!program_) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, textured)));
  glBindVertexArray(0);

  std::string fontError;
  if (!font_.Load(fontPath, fontError)) std::fprintf(stderr, "ankh-runner: %s; drawing no text\n", fontError.c_str());
  return true;
}

void InterfacePass::DrawSky(engine::Engine& engine, int width, int height) {
  // Zenith at the top of the screen, horizon at the bottom; sand when the level set none.
  Vec4 zenith(0.96f, 0.86f, 0.66f, 1.0f), horizon(0.93f, 0.78f, 0.55f, 1.0f);
  if (const engine::MaterialPtr& sky = engine.renderSettings().skybox) {
    zenith = sky->color;
    horizon = sky->secondColor;
  }
  zenith.a = horizon.a = 1.0f;
  Quad(Vec2(0.0f), Vec2(static_cast<float>(width), static_cast<float>(height)), horizon, zenith);
  glDisable(GL_BLEND);
  Flush(width, height);
}

void InterfacePass::DrawWidgets(engine::Engine& engine, int width, int height) {
  const engine::CanvasFit fit(width, height);
  std::vector<GlyphQuad> glyphs;
  for (const auto& owned : engine.objects()) {
    const engine::GameObject& object = *owned;
    if (!object.activeInHierarchy() || object.IsDestroyPending()) continue;
    for (const auto& component : object.components()) {
      const auto* widget = dynamic_cast<const engine::Widget*>(component.get());
      if (!widget) continue;
      const engine::PixelRect r = fit.Place(widget->rect);
      if (const auto* text = dynamic_cast<const engine::Text*>(widget)) {
        if (!font_.loaded() || text->text.empty()) continue;
        float pixels = text->fontSize * fit.scale;
        const float w = font_.Measure(text->text, pixels);
        const float room = r.max.x - r.min.x;
        if (w > room && w > 0.0f) pixels *= room / w;  // a long label shrinks rather than spills
        const float lineWidth = font_.Measure(text->text, pixels);
        const float centreY = (r.min.y + r.max.y) * 0.5f;
        const Vec2 pen((r.min.x + r.max.x - lineWidth) * 0.5f,
                       centreY - (font_.ascent() + font_.descent()) * 0.5f * pixels);
        glyphs.clear();
        font_.Layout(text->text, pixels, pen, glyphs);
        for (const GlyphQuad& g : glyphs) Quad(g.p0, g.p1, text->color, text->color, g.uv0, g.uv1, true);
        continue;
      }
      Vec4 colour = widget->color;
      if (const auto* button = dynamic_cast<const engine::Button*>(widget); button && button->pressed())
        colour = Vec4(Vec3(colour) * 0.7f, colour.a);
      if (colour.a <= 0.0f) continue;
      Quad(r.min, r.max, colour, colour);
    }
  }
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  Flush(width, height);
  glDisable(GL_BLEND);
}

void InterfacePass::Quad(Vec2 p0, Vec2 p1, Vec4 bottom, Vec4 top, Vec2 uv0, Vec2 uv1, bool textured) {
  const float t = textured ? 1.0f : 0.0f;
  const Vertex a{p0, uv0, bottom, t}, b{Vec2(p1.x, p0.y), Vec2(uv1.x, uv0.y), bottom, t};
  const Vertex c{p1, uv1, top, t}, d{Vec2(p0.x, p1.y), Vec2(uv0.x, uv1.y), top, t};
  vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void InterfacePass::Flush(int width, int height) {
  if (vertices_.empty()) return;
  glUseProgram(program_);
  glUniform2f(glGetUniformLocation(program_, "uViewport"), static_cast<float>(width), static_cast<float>(height));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, font_.texture());
  glUniform1i(glGetUniformLocation(program_, "uFont"), 0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glBindVertexArray(0);
  vertices_.clear();
}

}  // namespace render
