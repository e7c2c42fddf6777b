// renderer.cpp: the sky, scene and interface passes of renderer.h.
// Depends on: renderer.h, layout.h, engine, physics (colliders, geometry), glm.
#include "render/renderer.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <cstdio>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/quaternion.hpp>

#include "engine/widgets.h"
#include "physics/colliders.h"
#include "render/layout.h"

namespace render {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

const char* kSceneVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
void main() {
  vWorld = aPosition;
  vNormal = aNormal;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* kSceneFragment = R"(#version 300 es
precision mediump float;
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
uniform vec3 uEye;
uniform vec3 uToSun;
uniform vec4 uFogColor;
uniform float uFogDensity;
out vec4 fragColor;
void main() {
  float sun = max(dot(normalize(vNormal), uToSun), 0.0);
  vec3 lit = vColor.rgb * (0.45 + 0.65 * sun);
  float fog = 1.0 - exp(-uFogDensity * distance(vWorld, uEye));
  fragColor = vec4(mix(lit, uFogColor.rgb, clamp(fog, 0.0, 1.0)), vColor.a);
}
)";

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

GLuint Compile(GLenum kind, const char* source, std::string& error) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string("shader: ") + log;
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

GLuint Link(const char* vertex, const char* fragment, std::string& error) {
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, error);
  if (!vs) return 0;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(program, sizeof log, nullptr, log);
    error = std::string("program: ") + log;
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

bool Mentions(const engine::GameObject& object, std::string_view word) {
  for (const engine::GameObject* o = &object; o; o = o->parent())
    if (o->tag == word || o->name.find(word) != std::string::npos) return true;
  return false;
}

// The flat colour of a collider, or nothing for what the player should not see: trigger
// volumes that only count things, and the tunnel (it would hide the runner inside).
std::optional<Vec4> ColourOf(const engine::GameObject& object, bool trigger) {
  // A trigger is drawn only when it is the pickup or hazard itself; the volumes around a group
  // of coins or a checkpoint are bookkeeping (and only their own tag counts, not a parent's).
  const bool gold = trigger ? object.tag == "Gold" : Mentions(object, "Gold");
  const bool ankh = trigger ? object.tag == "Ankh" : Mentions(object, "Ankh");
  const bool obstacle = trigger ? object.tag == "Obstacle" : Mentions(object, "Obstacle");
  if (gold) return Vec4(1.0f, 0.80f, 0.15f, 1.0f);
  if (ankh) return Vec4(0.10f, 0.80f, 0.78f, 1.0f);
  if (obstacle) return Vec4(0.72f, 0.33f, 0.22f, 1.0f);
  if (trigger) return std::nullopt;
  if (Mentions(object, "Tunnel")) return std::nullopt;
  if (object.tag == "Player") return Vec4(0.15f, 0.45f, 1.0f, 1.0f);
  if (Mentions(object, "Mummy")) return Vec4(0.86f, 0.84f, 0.74f, 1.0f);
  if (Mentions(object, "Palm")) return Vec4(0.30f, 0.55f, 0.25f, 1.0f);
  if (Mentions(object, "Character") || Mentions(object, "Girl") || Mentions(object, "Dancer"))
    return Vec4(0.20f, 0.55f, 0.95f, 1.0f);
  return Vec4(0.83f, 0.69f, 0.47f, 1.0f);  // sandstone: track, floors, walls
}

// The 36 vertices of an oriented box, flat normals.
void AddBox(std::vector<Vec3>& positions, std::vector<Vec3>& normals, Vec3 centre, const engine::Quat& rotation,
            Vec3 half) {
  static const Vec3 kAxes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.0f, 1.0f}) {
      const Vec3 n = kAxes[axis] * side;
      const Vec3 u = kAxes[(axis + 1) % 3], v = kAxes[(axis + 2) % 3];
      Vec3 corners[4] = {n - u - v, n + u - v, n + u + v, n - u + v};
      const int order[6] = {0, 1, 2, 0, 2, 3};
      for (int i : order) {
        positions.push_back(centre + rotation * (corners[i] * half));
        normals.push_back(rotation * n);
      }
    }
}

}  // namespace

Renderer::Renderer() = default;

Renderer::~Renderer() {
  if (sceneProgram_) glDeleteProgram(sceneProgram_);
  if (flatProgram_) glDeleteProgram(flatProgram_);
  const GLuint buffers[2] = {sceneVbo_, flatVbo_};
  glDeleteBuffers(2, buffers);
  const GLuint arrays[2] = {sceneVao_, flatVao_};
  glDeleteVertexArrays(2, arrays);
}

bool Renderer::Init(std::string& error) {
  sceneProgram_ = Link(kSceneVertex, kSceneFragment, error);
  if (!sceneProgram_) return false;
  flatProgram_ = Link(kFlatVertex, kFlatFragment, error);
  if (!flatProgram_) return false;

  glGenVertexArrays(1, &sceneVao_);
  glGenBuffers(1, &sceneVbo_);
  glBindVertexArray(sceneVao_);
  glBindBuffer(GL_ARRAY_BUFFER, sceneVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(SceneVertex),
                        reinterpret_cast<void*>(offsetof(SceneVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(SceneVertex), reinterpret_cast<void*>(offsetof(SceneVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(SceneVertex), reinterpret_cast<void*>(offsetof(SceneVertex, color)));

  glGenVertexArrays(1, &flatVao_);
  glGenBuffers(1, &flatVbo_);
  glBindVertexArray(flatVao_);
  glBindBuffer(GL_ARRAY_BUFFER, flatVbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(offsetof(FlatVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(offsetof(FlatVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(offsetof(FlatVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(FlatVertex), reinterpret_cast<void*>(offsetof(FlatVertex, textured)));
  glBindVertexArray(0);

  std::string fontError;
  if (!font_.Load(kFontPath, fontError)) std::fprintf(stderr, "ankh-runner: %s; drawing no text\n", fontError.c_str());
  return true;
}

void Renderer::Draw(engine::Engine& engine, int width, int height) {
  glViewport(0, 0, width, height);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClearDepthf(1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  // Sky: zenith at the top of the screen, horizon at the bottom; sand when the level set none.
  Vec4 zenith(0.96f, 0.86f, 0.66f, 1.0f), horizon(0.93f, 0.78f, 0.55f, 1.0f);
  if (const engine::MaterialPtr& sky = engine.renderSettings().skybox) {
    zenith = sky->color;
    horizon = sky->secondColor;
  }
  zenith.a = horizon.a = 1.0f;
  FlatQuad(Vec2(0.0f), Vec2(static_cast<float>(width), static_cast<float>(height)), horizon, zenith);
  glDisable(GL_BLEND);
  FlushFlat(width, height);

  DrawScene(engine, width, height);
  DrawInterface(engine, width, height);
}

void Renderer::DrawScene(engine::Engine& engine, int width, int height) {
  engine::Camera* camera = engine.MainCamera();
  if (!camera) return;
  const engine::Transform& view = camera->transform();
  const Vec3 eye = view.position();
  const engine::Quat turn = view.rotation();
  const float aspect = static_cast<float>(width) / static_cast<float>(std::max(height, 1));
  const float nearPlane = std::max(camera->nearPlane, 0.01f);
  const float farPlane = std::max(camera->farPlane, nearPlane * 2.0f);
  const engine::Mat4 projection =
      glm::perspectiveLH_NO(glm::radians(std::clamp(camera->fieldOfView, 1.0f, 179.0f)), aspect, nearPlane, farPlane);
  const engine::Mat4 lookAt = glm::lookAtLH(eye, eye + turn * engine::kForward, turn * engine::kUp);
  const engine::Mat4 viewProjection = projection * lookAt;

  scene_.clear();
  std::vector<Vec3> positions, normals;
  for (const auto& owned : engine.objects()) {
    const engine::GameObject& object = *owned;
    if (!object.activeInHierarchy() || object.IsDestroyPending()) continue;
    for (const auto& component : object.components()) {
      const auto* collider = dynamic_cast<const physics::PhysicsCollider*>(component.get());
      if (!collider) continue;
      const std::optional<Vec4> colour = ColourOf(object, collider->isTrigger);
      if (!colour) continue;
      const physics::Shape shape = collider->WorldShape();
      positions.clear();
      normals.clear();
      if (shape.kind == physics::Shape::Kind::Box) {
        AddBox(positions, normals, shape.box.center, shape.box.rotation, shape.box.half);
      } else {
        // A round shape as the box around its segment, turned to lie along it.
        const physics::Round& r = shape.round;
        const Vec3 along = r.b - r.a;
        const float length = glm::length(along);
        engine::Quat rotation = engine::Identity();
        if (length > 1e-4f) rotation = glm::rotation(engine::kUp, along / length);
        AddBox(positions, normals, (r.a + r.b) * 0.5f, rotation, Vec3(r.radius, length * 0.5f + r.radius, r.radius));
      }
      for (std::size_t i = 0; i < positions.size(); ++i) scene_.push_back({positions[i], normals[i], *colour});
    }
  }
  if (scene_.empty()) return;

  const engine::RenderSettings& settings = engine.renderSettings();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // No face culling: the boxes are few, and it keeps the picture right whatever way they wind.
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glUseProgram(sceneProgram_);
  glUniformMatrix4fv(glGetUniformLocation(sceneProgram_, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(glGetUniformLocation(sceneProgram_, "uEye"), 1, glm::value_ptr(eye));
  const Vec3 toSun = glm::normalize(Vec3(-0.4f, 0.85f, -0.35f));
  glUniform3fv(glGetUniformLocation(sceneProgram_, "uToSun"), 1, glm::value_ptr(toSun));
  glUniform4fv(glGetUniformLocation(sceneProgram_, "uFogColor"), 1, glm::value_ptr(settings.fogColor));
  glUniform1f(glGetUniformLocation(sceneProgram_, "uFogDensity"), settings.fog ? settings.fogDensity : 0.0f);
  glBindVertexArray(sceneVao_);
  glBindBuffer(GL_ARRAY_BUFFER, sceneVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scene_.size() * sizeof(SceneVertex)), scene_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(scene_.size()));
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

void Renderer::DrawInterface(engine::Engine& engine, int width, int height) {
  const CanvasFit fit(width, height);
  std::vector<GlyphQuad> glyphs;
  for (const auto& owned : engine.objects()) {
    const engine::GameObject& object = *owned;
    if (!object.activeInHierarchy() || object.IsDestroyPending()) continue;
    for (const auto& component : object.components()) {
      const auto* widget = dynamic_cast<const engine::Widget*>(component.get());
      if (!widget) continue;
      const PixelRect r = fit.Place(widget->rect);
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
        for (const GlyphQuad& g : glyphs) FlatQuad(g.p0, g.p1, text->color, text->color, g.uv0, g.uv1, true);
        continue;
      }
      Vec4 colour = widget->color;
      if (const auto* button = dynamic_cast<const engine::Button*>(widget); button && button->pressed())
        colour = Vec4(Vec3(colour) * 0.7f, colour.a);
      if (colour.a <= 0.0f) continue;
      FlatQuad(r.min, r.max, colour, colour);
    }
  }
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  FlushFlat(width, height);
  glDisable(GL_BLEND);
}

void Renderer::FlatQuad(Vec2 p0, Vec2 p1, Vec4 bottom, Vec4 top, Vec2 uv0, Vec2 uv1, bool textured) {
  const float t = textured ? 1.0f : 0.0f;
  const FlatVertex a{p0, uv0, bottom, t}, b{Vec2(p1.x, p0.y), Vec2(uv1.x, uv0.y), bottom, t};
  const FlatVertex c{p1, uv1, top, t}, d{Vec2(p0.x, p1.y), Vec2(uv0.x, uv1.y), top, t};
  flat_.insert(flat_.end(), {a, b, c, a, c, d});
}

void Renderer::FlushFlat(int width, int height) {
  if (flat_.empty()) return;
  glUseProgram(flatProgram_);
  glUniform2f(glGetUniformLocation(flatProgram_, "uViewport"), static_cast<float>(width), static_cast<float>(height));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, font_.texture());
  glUniform1i(glGetUniformLocation(flatProgram_, "uFont"), 0);
  glBindVertexArray(flatVao_);
  glBindBuffer(GL_ARRAY_BUFFER, flatVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(flat_.size() * sizeof(FlatVertex)), flat_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(flat_.size()));
  glBindVertexArray(0);
  flat_.clear();
}

}  // namespace render
