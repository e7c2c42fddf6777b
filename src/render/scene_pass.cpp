// scene_pass.cpp: the scene pass of scene_pass.h.
// Depends on: scene_pass.h, gl_program.h, engine, physics (colliders, geometry), glm.
#include "render/scene_pass.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/gtx/quaternion.hpp>

#include "physics/colliders.h"
#include "render/gl_program.h"

namespace render {
namespace {

using engine::Vec3;
using engine::Vec4;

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

ScenePass::~ScenePass() {
  if (program_) glDeleteProgram(program_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool ScenePass::Init(std::string& error) {
  program_ = LinkProgram(kSceneVertex, kSceneFragment, error);
  if (!program_) return false;
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
  return true;
}

void ScenePass::Draw(engine::Engine& engine, int width, int height) {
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

  vertices_.clear();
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
      for (std::size_t i = 0; i < positions.size(); ++i) vertices_.push_back({positions[i], normals[i], *colour});
    }
  }
  if (vertices_.empty()) return;

  const engine::RenderSettings& settings = engine.renderSettings();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  // No face culling: the boxes are few, and it keeps the picture right whatever way they wind.
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glUseProgram(program_);
  glUniformMatrix4fv(glGetUniformLocation(program_, "uViewProjection"), 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform3fv(glGetUniformLocation(program_, "uEye"), 1, glm::value_ptr(eye));
  const Vec3 toSun = glm::normalize(Vec3(-0.4f, 0.85f, -0.35f));
  glUniform3fv(glGetUniformLocation(program_, "uToSun"), 1, glm::value_ptr(toSun));
  glUniform4fv(glGetUniformLocation(program_, "uFogColor"), 1, glm::value_ptr(settings.fogColor));
  glUniform1f(glGetUniformLocation(program_, "uFogDensity"), settings.fog ? settings.fogDensity : 0.0f);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

}  // namespace render
