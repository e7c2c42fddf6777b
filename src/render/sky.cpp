// sky.cpp: the sky of the scene pass: the level's sky material as a gradient from its horizon
// colour to its zenith colour by the height of each view ray, with the sun's disc and glow.
// Depends on: scene_pass.h, scene_view.h, gl_program.h, glm.
#include <algorithm>
#include <cmath>

#include <glm/gtc/type_ptr.hpp>

#include "render/gl_program.h"
#include "render/scene_pass.h"
#include "render/view/scene_view.h"

namespace render {
namespace {

const char* kSkyVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
uniform vec3 uForward;
uniform vec3 uRight;
uniform vec3 uUp;
uniform float uBottom;
out vec3 vRay;
void main() {
  vec2 corner = vec2(aCorner.x, aCorner.y < 0.0 ? uBottom : 1.0);
  vRay = uForward + corner.x * uRight + corner.y * uUp;
  gl_Position = vec4(corner, 0.0, 1.0);
}
)";

// highp: the sun's disc is a hair's width of the cosine away from 1.
const char* kSkyFragment = R"(#version 300 es
precision highp float;
in vec3 vRay;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSunDisc;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  vec3 d = normalize(vRay);
  float up = clamp(d.y, 0.0, 1.0);
  vec3 sky = mix(uHorizon, uZenith, sqrt(up));
  float s = max(dot(d, uSunDisc), 0.0);
  vec3 warm = vec3(1.0, 0.82, 0.55);
  sky += warm * (0.45 * pow(s, 24.0) + 0.22 * pow(s, 5.0) * (1.0 - up));
  sky = mix(sky, vec3(1.0, 0.97, 0.86), smoothstep(0.9982, 0.9988, s));
  // The fogged desert meets the sky in a haze of the fog's own colour, not in a seam.
  sky = mix(sky, uFogColor, 1.0 - smoothstep(0.0, 0.015, d.y));
  fragColor = vec4(sky, 1.0);
}
)";

// The desert floor's cells reach this far from the eye in every direction.
constexpr float kGroundReach = 750.0f;

// Where the sky must be drawn from, in the picture's y (-1 bottom, 1 top): below the line where
// the desert floor ends (its cells' edge at the picture's sides, or the draw distance, a line of
// constant depth and so level in the picture) the floor covers the sky, and the rasteriser need
// not shade it twice.
float SkyBottom(const SceneView& view) {
  const float reach = std::min(0.9f * view.drawDistance, kGroundReach / std::sqrt(1.0f + view.tanHalfX * view.tanHalfX));
  const float drop = std::atan2(std::max(view.eye.y - view.groundY, 0.0f), reach) + glm::radians(0.5f);
  const engine::Vec3 level = glm::normalize(engine::Vec3(view.forward.x, 0.0f, view.forward.z));
  const engine::Vec3 ray = level * std::cos(drop) - engine::Vec3(0.0f, std::sin(drop), 0.0f);
  const float depth = glm::dot(ray, view.forward);
  if (depth <= 1e-3f) return -1.0f;
  return std::clamp(glm::dot(ray, view.up) / (depth * view.tanHalf), -1.0f, 1.0f);
}

}  // namespace

bool ScenePass::InitSky(std::string& error) {
  skyProgram_ = LinkProgram(kSkyVertex, kSkyFragment, error);
  if (!skyProgram_) return false;
  uSkyForward_ = glGetUniformLocation(skyProgram_, "uForward");
  uSkyRight_ = glGetUniformLocation(skyProgram_, "uRight");
  uSkyUp_ = glGetUniformLocation(skyProgram_, "uUp");
  uSkyBottom_ = glGetUniformLocation(skyProgram_, "uBottom");
  uZenith_ = glGetUniformLocation(skyProgram_, "uZenith");
  uHorizon_ = glGetUniformLocation(skyProgram_, "uHorizon");
  uSunDisc_ = glGetUniformLocation(skyProgram_, "uSunDisc");
  uSkyFog_ = glGetUniformLocation(skyProgram_, "uFogColor");
  const float corners[8] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
  glGenVertexArrays(1, &skyVao_);
  glGenBuffers(1, &skyVbo_);
  glBindVertexArray(skyVao_);
  glBindBuffer(GL_ARRAY_BUFFER, skyVbo_);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindVertexArray(0);
  return true;
}

void ScenePass::DrawSky(engine::Engine& engine, const SceneView* seen) {
  const SkyColors sky = SkyOf(engine);
  if (!seen) {
    // No camera: a plain horizon colour.
    glClearColor(sky.horizon.r, sky.horizon.g, sky.horizon.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  const SceneView& view = *seen;
  const engine::Vec3 right = view.right * view.tanHalfX, up = view.up * view.tanHalf;
  // Looking down from the long lens, the desert fills the whole picture: the sky would be
  // drawn only to be covered, so the horizon's colour is cleared instead.
  const engine::Vec3 top = view.forward + up;
  if (top.y < -0.02f && view.eye.y / -top.y < 600.0f) {
    glClearColor(sky.horizon.r, sky.horizon.g, sky.horizon.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glUseProgram(skyProgram_);
  glUniform3fv(uSkyForward_, 1, glm::value_ptr(view.forward));
  glUniform3fv(uSkyRight_, 1, glm::value_ptr(right));
  glUniform3fv(uSkyUp_, 1, glm::value_ptr(up));
  glUniform1f(uSkyBottom_, SkyBottom(view));
  glUniform3fv(uZenith_, 1, glm::value_ptr(sky.zenith));
  glUniform3fv(uHorizon_, 1, glm::value_ptr(sky.horizon));
  glUniform3fv(uSunDisc_, 1, glm::value_ptr(kSunDisc));
  glUniform3fv(uSkyFog_, 1, glm::value_ptr(view.fogColor));
  glBindVertexArray(skyVao_);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glBindVertexArray(0);
}

}  // namespace render
