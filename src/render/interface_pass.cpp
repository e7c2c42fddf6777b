// interface_pass.cpp: the widget pass of interface_pass.h, and the interface shader.
// Depends on: interface_pass.h, interface_painter.h, gl_program.h, engine/screen_layout.h.
#include "render/interface_pass.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/screen_layout.h"
#include "render/gl_program.h"
#include "render/interface_layer.h"
#include "render/interface_painter.h"
#include "render/mip_chain.h"
#include "render/view_cues.h"

namespace render {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

const char* kFlatVertex = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aColor2;
layout(location = 5) in vec4 aShape;
layout(location = 6) in vec2 aKind;
uniform vec2 uViewport;
out vec2 vLocal;
out vec2 vUv;
out vec4 vColor;
out vec4 vColor2;
out vec4 vShape;
out vec2 vKind;
void main() {
  vLocal = aLocal;
  vUv = aUv;
  vColor = aColor;
  vColor2 = aColor2;
  vShape = aShape;
  vKind = aKind;
  gl_Position = vec4(aPosition / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Kinds: 0 flat, 1 rounded plate with a border (5 the same with papyrus fibres), 2
// distance-field text, 3 icon, 4 soft shadow. Everything comes out premultiplied. Each kind is a
// program of its own: the software rasteriser runs every branch of a shader for every pixel, so
// one shader for all kinds made each pixel pay for fibres, text and icons alike.
const char* kFlatFragmentHead = R"(#version 300 es
precision highp float;
)";
const char* kFlatFragmentBody = R"(
in vec2 vLocal;
in vec2 vUv;
in vec4 vColor;
in vec4 vColor2;
in vec4 vShape;
in vec2 vKind;
uniform sampler2D uFont;
uniform sampler2D uIcons;
uniform float uUnit;  // pixels per canvas unit
out vec4 fragColor;

float roundBox(vec2 p, vec2 halfSize, float r) {
  vec2 q = abs(p) - halfSize + r;
  return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
float noise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash(i), hash(i + vec2(1.0, 0.0)), u.x), mix(hash(i + vec2(0.0, 1.0)), hash(i + vec2(1.0, 1.0)), u.x), u.y);
}
vec4 premultiplied(vec4 c) { return vec4(c.rgb * c.a, c.a); }

void main() {
#if KIND == 1 || KIND == 5
  float d = roundBox(vLocal, vShape.xy, vShape.z);
  float cover = clamp(0.5 - d, 0.0, 1.0);
  float inner = clamp(0.5 - (d + vShape.w), 0.0, 1.0);
  vec4 body = vColor;
#if KIND == 5
  // Papyrus: long fibres across, and a faint mottling, in canvas units so every screen
  // shows the same sheet.
  vec2 q = vLocal / uUnit;
  float fibres = noise(vec2(q.x * 0.015, q.y * 0.35)) * 0.6 + noise(q * 0.04) * 0.4;
  body.rgb *= 1.0 + (fibres - 0.5) * vKind.y;
  // Darker towards the rim, as an old sheet is.
  body.rgb *= 1.0 - 0.12 * smoothstep(-60.0 * uUnit, 0.0, d);
#endif
  vec4 c = mix(vColor2, body, inner);
  fragColor = premultiplied(vec4(c.rgb, c.a * cover));
#elif KIND == 2
  float d = texture(uFont, vUv).r;
  float aa = max(fwidth(d) * 0.75, 0.002) + vShape.y;
  float body = smoothstep(0.5 - aa, 0.5 + aa, d);
  float outer = smoothstep(0.5 - vShape.x - aa, 0.5 - vShape.x + aa, d);
  float fillA = vColor.a * body;
  float rimA = vColor2.a * outer;
  fragColor = vec4(vColor.rgb * fillA + vColor2.rgb * rimA * (1.0 - fillA), fillA + rimA * (1.0 - fillA));
#elif KIND == 3
  fragColor = texture(uIcons, vUv) * vec4(vColor.rgb * vColor.a, vColor.a);
#elif KIND == 4
  float d = roundBox(vLocal, vShape.xy, vShape.z);
  float a = 1.0 - smoothstep(-vShape.w, vShape.w, d);
  fragColor = premultiplied(vec4(vColor.rgb, vColor.a * a));
#else
  fragColor = premultiplied(vColor);
#endif
}
)";

constexpr int kIconMipLevels = 3;
static_assert(IconAtlas::kCell % (1 << kIconMipLevels) == 0, "every level keeps the cells apart");

// The program a vertex is drawn by: its kind, and plates with fibres apart from plain ones.
int ProgramOf(const UiVertex& v) {
  const int kind = static_cast<int>(v.kind.x + 0.5f);
  return kind == static_cast<int>(UiKind::Plate) && v.kind.y > 0.0f ? InterfacePass::kPapyrus : kind;
}

}  // namespace

InterfacePass::~InterfacePass() {
  for (const KindProgram& p : programs_)
    if (p.id) glDeleteProgram(p.id);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (icons_) glDeleteTextures(1, &icons_);
  if (fontTexture_) glDeleteTextures(1, &fontTexture_);
}

void InterfacePass::StartPrograms() {
  for (int kind = 0; kind < kPrograms; ++kind) {
    const std::string fragment =
        std::string(kFlatFragmentHead) + "#define KIND " + std::to_string(kind) + "\n" + kFlatFragmentBody;
    programs_[static_cast<std::size_t>(kind)].id = StartProgram(kFlatVertex, fragment.c_str());
  }
}

bool InterfacePass::Init(std::string& error, const std::string& fontPath, engine::UiWords words) {
  words_ = std::move(words);
  if (!programs_[0].id) StartPrograms();
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  const auto attribute = [](GLuint index, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offset));
  };
  attribute(0, 2, offsetof(UiVertex, position));
  attribute(1, 2, offsetof(UiVertex, local));
  attribute(2, 2, offsetof(UiVertex, uv));
  attribute(3, 4, offsetof(UiVertex, color));
  attribute(4, 4, offsetof(UiVertex, color2));
  attribute(5, 4, offsetof(UiVertex, shape));
  attribute(6, 2, offsetof(UiVertex, kind));
  glBindVertexArray(0);

  iconAtlas_ = TakeIconAtlas();  // painted ahead where the host had the time
  glGenTextures(1, &icons_);
  glBindTexture(GL_TEXTURE_2D, icons_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Levels down to an eighth of a cell (16 pixels an icon), smaller than any icon is drawn. The
  // nearest level, filtered within it: blending two levels as well made each icon's pixel cost
  // several times a glyph's on the software rasteriser, for no difference to be seen.
  std::vector<std::uint8_t> level = iconAtlas_.rgba;
  int w = iconAtlas_.width, h = iconAtlas_.height;
  for (int i = 0; i <= kIconMipLevels; ++i) {
    if (i > 0) {
      level = HalveRgba(level, w, h);
      w /= 2;
      h /= 2;
    }
    glTexImage2D(GL_TEXTURE_2D, i, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, level.data());
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, kIconMipLevels);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  iconAtlas_.rgba.clear();
  iconAtlas_.rgba.shrink_to_fit();

  LoadFont(fontPath);

  // The programs last, built meanwhile where the driver builds them in the background.
  for (KindProgram& p : programs_) {
    if (!FinishProgram(p.id, error)) return false;
    p.uViewport = glGetUniformLocation(p.id, "uViewport");
    p.uUnit = glGetUniformLocation(p.id, "uUnit");
    p.uFont = glGetUniformLocation(p.id, "uFont");
    p.uIcons = glGetUniformLocation(p.id, "uIcons");
  }
  return true;
}

void InterfacePass::LoadFont(const std::string& fontPath) {
  // The atlas baked at build time; failing that, natively, the system's font is baked here (the
  // page has no font to bake, and leaves the baker out of its download).
  std::string fontError, fallbackError;
  bool font = font_.Load(fontPath, fontError);
#ifndef __EMSCRIPTEN__
  for (const char* fallback : {kDefaultFontPath, kFallbackFontPath})
    if (!font) font = font_.Bake(fallback, fallbackError);
#endif
  if (!font) {
    std::fprintf(stderr, "ankh-runner: %s; drawing no text\n", fontError.c_str());
    return;
  }
  glGenTextures(1, &fontTexture_);
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Rows go in top first; the layout's texture coordinates count them the same way.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font_.atlasWidth(), font_.atlasHeight(), 0, GL_RED, GL_UNSIGNED_BYTE,
               font_.pixels().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void InterfacePass::DrawWidgets(engine::Engine& engine, int width, int height) {
  const engine::CanvasFit fit = engine::ScreenFit(engine, width, height);
  PaintViewCues(engine, width, height, batch_);  // over the scene, under the interface
  PaintInterface(engine, fit, font_, iconAtlas_, words_, batch_);
  glEnable(GL_BLEND);
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  Flush(width, height, fit.scale);
  glDisable(GL_BLEND);
}

void InterfacePass::Flush(int width, int height, float unit) {
  std::vector<UiVertex>& vertices = batch_.vertices;
  if (vertices.empty()) return;
  const InterfaceLayer::Use use = layer_.Next(vertices, width, height, unit);
  if (use == InterfaceLayer::Use::Direct) {
    Draw(vertices, width, height, unit, icons_);
  } else {
    if (use == InterfaceLayer::Use::Fill) {
      layer_.BeginFill();
      Draw(vertices, width, height, unit, icons_);
      layer_.EndFill();
    }
    vertices.clear();
    layer_.AddComposite(batch_);
    Draw(vertices, width, height, unit, layer_.texture());
  }
  vertices.clear();
}

void InterfacePass::Draw(const std::vector<UiVertex>& vertices, int width, int height, float unit, GLuint iconTexture) {
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, fontTexture_);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, iconTexture);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(UiVertex)), vertices.data(),
               GL_STREAM_DRAW);
  // In painting order, a draw for each run of triangles of one program.
  const std::size_t count = vertices.size() - vertices.size() % 3;
  for (std::size_t start = 0; start < count;) {
    const int kind = ProgramOf(vertices[start]);
    std::size_t end = start + 3;
    while (end < count && ProgramOf(vertices[end]) == kind) end += 3;
    const KindProgram& p = programs_[static_cast<std::size_t>(kind)];
    glUseProgram(p.id);
    glUniform2f(p.uViewport, static_cast<float>(width), static_cast<float>(height));
    glUniform1f(p.uUnit, unit);
    glUniform1i(p.uFont, 0);
    glUniform1i(p.uIcons, 1);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(start), static_cast<GLsizei>(end - start));
    start = end;
  }
  glBindVertexArray(0);
}

}  // namespace render
