// scene_pass.cpp: the scene pass of scene_pass.h: its meshes and programs, and each frame's
// instances uploaded and drawn.
// Depends on: scene_pass.h, gl_program.h, view_cues.h (the crash's shake), view (sky colour),
// glm.
#include "render/scene_pass.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "render/gl_program.h"
#include "render/view/sky_colour.h"
#include "render/view_cues.h"

namespace render {
namespace {

using engine::Mat4;
using engine::Vec3;
using engine::Vec4;

// Lighting per vertex and a fragment shader that only passes the colour on: the software
// rasteriser pays per pixel, and flat faces need nothing more.
const char* kSceneVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aTint;
layout(location = 8) in float aCutZ;
uniform mat4 uViewProjection;
uniform vec3 uEye;
uniform vec3 uToSun;
uniform vec3 uSun;
uniform vec3 uSkyLight;
uniform vec3 uGroundLight;
uniform vec4 uFog;
uniform float uFogStart;
uniform int uMode;
out vec4 vColor;
out float vKeep;
out highp float vPastCut;
)";
// Then the sky's colour along a ray (view/sky_colour.h), which the fog takes where it hides something
// against the sky, and the body.
const char* kSceneVertexBody = R"(
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  gl_Position = uViewProjection * world;
  vPastCut = world.z - aCutZ;
  vKeep = uMode == 0 ? aTint.a : 1.0;
  float fog = 1.0 - exp(-uFog.w * max(distance(world.xyz, uEye) - uFogStart, 0.0));
  vec3 base = aColor.rgb * aTint.rgb;
  if (uMode == 1) {
    vColor = vec4(mix(vec3(1.0), aColor.rgb, aTint.a * (1.0 - fog)), 1.0);
  } else if (uMode == 2) {
    vColor = vec4(base * aTint.a * (1.0 - fog), 1.0);
  } else {
    vec3 n = normalize(mat3(model) * aNormal);
    vec3 light = mix(uGroundLight, uSkyLight, n.y * 0.5 + 0.5) + uSun * max(dot(n, uToSun), 0.0);
    // Far off, a thing fades into what lies behind it: the fogged desert below the horizon, the
    // sky above it.
    vColor = vec4(mix(mix(base * light, base, aColor.a), SkyColour(world.xyz - uEye), fog), 1.0);
  }
}
)";

const char* kSceneFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in float vKeep;
in highp float vPastCut;
out vec4 fragColor;
void main() {
  fragColor = vColor;
}
)";

// What stands between the eye and the runner is cut away behind a plane (vPastCut below 0) or
// thinned by an ordered dither of its kept share: no sorting, no blending, and the depth buffer
// stays exact for what is drawn. A shader that may discard costs the rasteriser its early depth
// test, so only the few instances that need it are drawn with this one.
const char* kCuttingFragment = R"(#version 300 es
precision mediump float;
in vec4 vColor;
in float vKeep;
in highp float vPastCut;
out vec4 fragColor;
float Bayer2(highp vec2 a) { return mod(a.x * 2.0 + a.y * 3.0, 4.0); }
void main() {
  if (vPastCut < 0.0) discard;
  if (vKeep < 1.0) {
    highp vec2 q = floor(gl_FragCoord.xy);
    float rank = 4.0 * Bayer2(mod(q, 2.0)) + Bayer2(mod(floor(q * 0.5), 2.0));
    if (vKeep * 16.0 <= rank + 0.5) discard;
  }
  fragColor = vColor;
}
)";

constexpr int kModeLit = 0, kModeShadow = 1, kModeGlow = 2;

}  // namespace

struct ScenePass::Frame {
  Mat4 viewProjection{1.0f};
  Vec3 eye{0.0f}, fogColor{0.0f};
  float fogDensity = 0.0f, fogStart = 0.0f;
  SkyColors sky;
};

ScenePass::~ScenePass() {
  for (const LitProgram* p : {&plain_, &cutting_})
    if (p->id) glDeleteProgram(p->id);
  if (meshVbo_) glDeleteBuffers(1, &meshVbo_);
  if (meshIndices_) glDeleteBuffers(1, &meshIndices_);
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void ScenePass::StartPrograms() {
  const std::string vertex = std::string(kSceneVertex) + SkyColourShader() + kSceneVertexBody;
  plain_.id = StartProgram(vertex.c_str(), kSceneFragment);
  cutting_.id = StartProgram(vertex.c_str(), kCuttingFragment);
  sky_.StartPrograms();
}

bool ScenePass::Init(std::string& error) {
  if (!plain_.id) StartPrograms();

  // Every mesh once, one after the other in one static buffer, as shared corners and the
  // triangles' indices into them: the software rasteriser shades each corner once per
  // instance, and a flat face's corners serve both its triangles.
  Mesh all;
  std::vector<std::uint32_t> indices;
  std::array<float, kMeshCount> radii{};
  for (int i = 0; i < kMeshCount; ++i) {
    const Mesh mesh = BuildMesh(static_cast<MeshId>(i));
    MeshRange& range = meshes_[static_cast<std::size_t>(i)];
    range.first = static_cast<GLint>(indices.size());
    range.count = static_cast<GLsizei>(mesh.size());
    float& radius = radii[static_cast<std::size_t>(i)];
    for (const MeshVertex& v : mesh) radius = std::max(radius, glm::length(v.position));
    if (static_cast<MeshId>(i) == MeshId::Track) SliceTrack(mesh);
    ShareCorners(mesh, all, indices);
  }
  instances_.SetMeshRadii(radii);
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &meshVbo_);
  glGenBuffers(1, &meshIndices_);
  glGenBuffers(1, &instanceVbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, meshIndices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, meshVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(all.size() * sizeof(MeshVertex)), all.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                        reinterpret_cast<void*>(offsetof(MeshVertex, color)));
  for (GLuint i = 3; i <= 8; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribDivisor(i, 1);
  }
  glBindVertexArray(0);

  // The programs last, built meanwhile where the driver builds them in the background.
  for (LitProgram* p : {&plain_, &cutting_}) {
    LitProgram& program = *p;
    if (!FinishProgram(program.id, error)) return false;
    program.uViewProjection = glGetUniformLocation(program.id, "uViewProjection");
    program.uEye = glGetUniformLocation(program.id, "uEye");
    program.uToSun = glGetUniformLocation(program.id, "uToSun");
    program.uSun = glGetUniformLocation(program.id, "uSun");
    program.uSkyLight = glGetUniformLocation(program.id, "uSkyLight");
    program.uGroundLight = glGetUniformLocation(program.id, "uGroundLight");
    program.uFog = glGetUniformLocation(program.id, "uFog");
    program.uFogStart = glGetUniformLocation(program.id, "uFogStart");
    program.uMode = glGetUniformLocation(program.id, "uMode");
    program.uZenith = glGetUniformLocation(program.id, "uZenith");
    program.uHorizon = glGetUniformLocation(program.id, "uHorizon");
    program.uSunDisc = glGetUniformLocation(program.id, "uSunDisc");
    program.uFogColor = glGetUniformLocation(program.id, "uFogColor");
  }
  return sky_.Init(error);
}

void ScenePass::SliceTrack(const Mesh& mesh) {
  // Each slice's first index: its triangles follow the last slice's, in the mesh's own order.
  int slice = 0;
  for (std::size_t t = 0; t * 3 < mesh.size(); ++t) {
    const float low = std::min({mesh[3 * t].position.z, mesh[3 * t + 1].position.z, mesh[3 * t + 2].position.z});
    const int of =
        std::clamp(static_cast<int>(std::floor((low + 0.5f * kTrackSlices * kTrackSliceLength) / kTrackSliceLength)), 0,
                   kTrackSlices - 1);
    while (slice < of) trackSlices_[static_cast<std::size_t>(++slice)] = static_cast<GLsizei>(3 * t);
  }
  while (slice < kTrackSlices) trackSlices_[static_cast<std::size_t>(++slice)] = static_cast<GLsizei>(mesh.size());
}

void ScenePass::DrawTrack(std::size_t offset, const std::vector<Instance>& bucket) {
  // One causeway at a time, only its slices that can show.
  const MeshRange& mesh = meshes_[static_cast<std::size_t>(MeshId::Track)];
  for (std::size_t j = 0; j < bucket.size(); ++j) {
    const auto [first, end] = instances_.TrackSlicesSeen(bucket[j].model);
    if (first >= end) continue;
    SetInstancePointers(offset + j);
    const GLsizei from = trackSlices_[static_cast<std::size_t>(first)];
    glDrawElementsInstanced(
        GL_TRIANGLES, trackSlices_[static_cast<std::size_t>(end)] - from, GL_UNSIGNED_INT,
        reinterpret_cast<void*>(static_cast<std::size_t>(mesh.first + from) * sizeof(std::uint32_t)), 1);
  }
}

void ScenePass::SetInstancePointers(std::size_t offset) {
  const std::size_t stride = sizeof(Instance);
  for (GLuint c = 0; c < 4; ++c)
    glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset * stride + c * sizeof(Vec4)));
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offset * stride + offsetof(Instance, tint)));
  glVertexAttribPointer(8, 1, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<void*>(offset * stride + offsetof(Instance, cutZ)));
}

void ScenePass::DrawBuckets(int firstMesh, int endMesh, bool cut) {
  std::size_t offset = 0;
  for (int b = 0; b < 2 * kMeshCount; ++b) {
    const auto& bucket = instances_.buckets()[static_cast<std::size_t>(b)];
    const int i = b % kMeshCount;
    if ((b >= kMeshCount) == cut && i >= firstMesh && i < endMesh && !bucket.empty() &&
        meshes_[static_cast<std::size_t>(i)].count > 0) {
      if (i == static_cast<int>(MeshId::Track) && !cut) {
        DrawTrack(offset, bucket);
        offset += bucket.size();
        continue;
      }
      SetInstancePointers(offset);
      const MeshRange& mesh = meshes_[static_cast<std::size_t>(i)];
      glDrawElementsInstanced(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT,
                              reinterpret_cast<void*>(static_cast<std::size_t>(mesh.first) * sizeof(std::uint32_t)),
                              static_cast<GLsizei>(bucket.size()));
    }
    offset += bucket.size();
  }
}

void ScenePass::Draw(engine::Engine& engine, int width, int height, PassTimes* times, const DrawnFilter* filter) {
  SceneView view;
  const bool seen = MakeSceneView(engine, width, height, view, &easing_);
  sky_.Draw(engine, seen ? &view : nullptr, width, height);
  if (times) times->sky = times->Lap();
  if (!seen) return;
  instances_.Collect(engine, view, filter);

  // Near from the nearest thing drawn (and the ground at the picture's lower edge), far from
  // the draw distance: the narrow lens sees everything from far off, and depth stays sharp.
  const float farPlane = view.drawDistance + kFarBeyondDraw;
  const float nearPlane = std::clamp(0.8f * std::min(instances_.nearest(), view.lowEdge), 0.05f, farPlane * 0.25f);
  const Mat4 projection = glm::perspectiveLH_NO(view.fieldOfView, view.aspect, nearPlane, farPlane);
  Frame frame;
  // A crash shakes the view, not the camera the game placed.
  frame.viewProjection = projection * glm::translate(Mat4(1.0f), ShakeOffset(engine)) *
                         glm::lookAtLH(view.eye, view.eye + view.forward, view.up);
  frame.eye = view.eye;
  frame.fogColor = view.fogColor;
  frame.fogDensity = view.fogDensity;
  frame.fogStart = std::clamp(view.fogStart, nearPlane, farPlane);
  frame.sky = SkyOf(engine);

  uploads_.clear();
  for (const auto& bucket : instances_.buckets()) uploads_.insert(uploads_.end(), bucket.begin(), bucket.end());
  if (uploads_.empty()) {
    sky_.DrawSun();
    glDisable(GL_DEPTH_TEST);
    return;
  }
  SetLitUniforms(frame);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uploads_.size() * sizeof(Instance)), uploads_.data(),
               GL_STREAM_DRAW);
  DrawInstances();
}

void ScenePass::SetLitUniforms(const Frame& frame) {
  // Warm desert light: a strong sun, the sky's blue from above, the sand's glow from below.
  const Vec3 sun(0.62f, 0.52f, 0.38f);
  const Vec3 skyLight = glm::mix(Vec3(0.46f, 0.44f, 0.44f), frame.sky.zenith, 0.25f);
  const Vec3 groundLight(0.48f, 0.38f, 0.29f);
  const Vec3 fog = frame.fogColor;
  for (const LitProgram* p : {&cutting_, &plain_}) {
    glUseProgram(p->id);
    glUniformMatrix4fv(p->uViewProjection, 1, GL_FALSE, glm::value_ptr(frame.viewProjection));
    glUniform3fv(p->uEye, 1, glm::value_ptr(frame.eye));
    glUniform3fv(p->uToSun, 1, glm::value_ptr(kToSun));
    glUniform3fv(p->uSun, 1, glm::value_ptr(sun));
    glUniform3fv(p->uSkyLight, 1, glm::value_ptr(skyLight));
    glUniform3fv(p->uGroundLight, 1, glm::value_ptr(groundLight));
    glUniform4f(p->uFog, fog.r, fog.g, fog.b, frame.fogDensity);
    glUniform1f(p->uFogStart, frame.fogStart);
    glUniform1i(p->uMode, kModeLit);
    glUniform3fv(p->uZenith, 1, glm::value_ptr(frame.sky.zenith));
    glUniform3fv(p->uHorizon, 1, glm::value_ptr(frame.sky.horizon));
    glUniform3fv(p->uSunDisc, 1, glm::value_ptr(kSunDisc));
    glUniform3fv(p->uFogColor, 1, glm::value_ptr(fog));
  }
}

void ScenePass::DrawInstances() {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  // The left-handed view keeps the world's handedness on the way to the screen, so faces
  // wound counter-clockwise seen from outside come out clockwise on screen.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  // The desert floor lies under everything, so it goes first and keeps out of the depth buffer
  // (untested, too: the buffer is clear): its cells reach far behind the eye, and a rasteriser
  // that clips such a triangle can get its depth a little wrong, enough to swallow the feet and
  // shadows standing on it.
  glDisable(GL_DEPTH_TEST);
  DrawBuckets(static_cast<int>(MeshId::Ground), static_cast<int>(MeshId::GroundCell) + 1);
  glEnable(GL_DEPTH_TEST);
  // Then near things first and the causeway last, so the depth test spares the most pixels.
  DrawBuckets(static_cast<int>(MeshId::Limb), kMeshCount);
  DrawBuckets(static_cast<int>(MeshId::Tunnel), static_cast<int>(MeshId::Shadow));
  DrawBuckets(static_cast<int>(MeshId::Track), static_cast<int>(MeshId::Track) + 1);
  // What is cut or thinned comes last, over as much as possible of what hides it already.
  glUseProgram(cutting_.id);
  DrawBuckets(0, kMeshCount, true);
  // The sun where the sky is still in sight: before the shadows and the sparkles, which
  // write no depth. The desert floor writes none either, but the sun's square stays above the
  // haze, which is above the horizon, and the floor below it.
  sky_.DrawSun();
  glBindVertexArray(vao_);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glUseProgram(plain_.id);

  // Shadows darken what is under them; sparkles add light. Neither writes depth.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_DST_COLOR, GL_ZERO);
  glUniform1i(plain_.uMode, kModeShadow);
  DrawBuckets(static_cast<int>(MeshId::Shadow), static_cast<int>(MeshId::Shadow) + 1);
  glBlendFunc(GL_ONE, GL_ONE);
  glUniform1i(plain_.uMode, kModeGlow);
  DrawBuckets(static_cast<int>(MeshId::Sparkle), static_cast<int>(MeshId::Sparkle) + 1);

  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glBindVertexArray(0);
}

}  // namespace render
