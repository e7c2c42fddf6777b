// scene_pass.cpp: the scene pass of scene_pass.h: collecting instances, then drawing them.
// Depends on: scene_pass.h, scene_view.h, scenery.h, gl_program.h, engine (audio for
// particle effects, animator), physics (colliders), glm.
#include "render/scene_pass.h"

#include "render/ghost_figure.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/animator.h"
#include "engine/audio.h"
#include "physics/colliders.h"
#include "render/gl_program.h"
#include "render/scenery.h"
#include "render/view/drawn_list.h"
#include "render/view/occluders.h"
#include "render/view/scene_view.h"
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
// Then the sky's colour along a ray (sky.cpp), which the fog takes where it hides something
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
// A causeway stands in the sand and hides the floor under it, except under the gaps between its
// curb blocks, which are outside this share of its width, and through an open end, where one
// can look into it this far.
constexpr float kHiddenWidthShare = 4.0f / 4.5f;
constexpr float kOpenEndReach = 24.0f;
// The far plane lies this far past the draw distance.
constexpr float kFarBeyondDraw = 50.0f;
constexpr float kSparkleSeconds = 0.4f;
constexpr int kSparkles = 14;
// The track mesh's own size; floors of another size are scaled to theirs.
const Vec3 kTrackSize(9.0f, 1.0f, 240.0f);

Mat4 Translate(Vec3 p) { return glm::translate(Mat4(1.0f), p); }

bool Shown(const engine::GameObject& o) { return o.activeInHierarchy() && !o.IsDestroyPending(); }

}  // namespace

struct ScenePass::View {
  SceneView camera;
  Vec4 sides[4];  // left, right, bottom, top planes, pointing inwards
  float drawDistance = 1000.0f;
  float groundY = 0.0f;

  // Whether a sphere can be seen (within `beyond` past the draw distance).
  bool Sees(Vec3 centre, float radius, float beyond = 0.0f) const {
    const float depth = glm::dot(centre - camera.eye, camera.forward);
    if (depth + radius < 0.0f || depth - radius > drawDistance + beyond) return false;
    for (const Vec4& p : sides)
      if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
    return true;
  }
  float Depth(Vec3 centre) const { return glm::dot(centre - camera.eye, camera.forward); }
};

ScenePass::~ScenePass() {
  for (const LitProgram* p : {&plain_, &cutting_})
    if (p->id) glDeleteProgram(p->id);
  for (const SkyProgram* p : {&skyGrid_, &skyPixels_})
    if (p->id) glDeleteProgram(p->id);
  if (skyIndices_) glDeleteBuffers(1, &skyIndices_);
  if (meshVbo_) glDeleteBuffers(1, &meshVbo_);
  if (meshIndices_) glDeleteBuffers(1, &meshIndices_);
  if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (skyVbo_) glDeleteBuffers(1, &skyVbo_);
  if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
}

void ScenePass::StartPrograms() {
  const std::string vertex = std::string(kSceneVertex) + SkyColourSource() + kSceneVertexBody;
  plain_.id = StartProgram(vertex.c_str(), kSceneFragment);
  cutting_.id = StartProgram(vertex.c_str(), kCuttingFragment);
  StartSkyPrograms();
}

bool ScenePass::Init(std::string& error) {
  if (!plain_.id) StartPrograms();

  // Every mesh once, one after the other in one static buffer, as shared corners and the
  // triangles' indices into them: the software rasteriser shades each corner once per
  // instance, and a flat face's corners serve both its triangles.
  Mesh all;
  std::vector<std::uint32_t> indices;
  for (int i = 0; i < kMeshCount; ++i) {
    const Mesh mesh = BuildMesh(static_cast<MeshId>(i));
    MeshRange& range = meshes_[static_cast<std::size_t>(i)];
    range.first = static_cast<GLint>(indices.size());
    range.count = static_cast<GLsizei>(mesh.size());
    for (const MeshVertex& v : mesh) range.radius = std::max(range.radius, glm::length(v.position));
    ShareCorners(mesh, all, indices);
  }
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
  return InitSky(error);
}

bool DrawnFilter::Wants(const Drawn& d) const {
  const bool listed = std::find(bodies.begin(), bodies.end(), d.body) != bodies.end();
  return only ? listed : !listed;
}

bool DrawnFilter::WantsShadow(const Drawn& d) const { return !only && (keepShadows || Wants(d)); }

void ScenePass::Add(MeshId mesh, const Mat4& model, Vec4 tint, float cutZ) {
  if (!(mesh == MeshId::Shadow ? shadowsOn_ : partsOn_)) return;
  // Shadows and sparkles use the alpha as their strength; for the rest it is the kept share.
  const bool lit = mesh != MeshId::Shadow && mesh != MeshId::Sparkle;
  const bool cut = cutZ > kNoCut || (lit && tint.a < 1.0f);
  buckets_[static_cast<std::size_t>(mesh) + (cut ? kMeshCount : 0)].push_back({model, tint, cutZ});
}

void ScenePass::AddFigure(int who, const Pose& pose, const Mat4& root, float keep) {
  BuildFigure(who, pose, parts_);
  for (const FigurePart& part : parts_) Add(part.mesh, root * part.local, Vec4(Vec3(part.tint), keep));
}

void ScenePass::AddShadow(Vec3 at, float radius, float height, float keep) {
  // Softer, wider and fainter the higher the thing floats.
  const float h = std::max(height, 0.0f);
  const float strength = std::clamp(1.0f - h / 5.0f, 0.15f, 1.0f) * keep;
  const float r = radius * (1.0f + 0.12f * h);
  Add(MeshId::Shadow, glm::scale(Translate(Vec3(at.x, 0.03f, at.z)), Vec3(r, 1.0f, r)),
      Vec4(1.0f, 1.0f, 1.0f, strength));
}

void ScenePass::AddGround(const View& view, std::span<const GroundRect> hidden) {
  // Moved with the camera in whole cells: as one plane where nothing hides any of it (every
  // instance has a cost of its own on the software rasteriser), else cell by cell.
  const Vec3 eye = view.camera.eye;
  const float cell = kGroundCellSize;
  const float cx = std::round(eye.x / cell) * cell, cz = std::round(eye.z / cell) * cell;
  if (hidden.empty()) {
    Add(MeshId::Ground, Translate(Vec3(cx, view.groundY, cz)));
    return;
  }
  const float x0 = cx - kGroundCells / 2 * cell, z0 = cz - kGroundCells / 2 * cell;
  groundPieces_.clear();
  for (int i = 0; i < kGroundCells; ++i)
    for (int j = 0; j < kGroundCells; ++j) {
      const float x = x0 + static_cast<float>(i) * cell, z = z0 + static_cast<float>(j) * cell;
      // Out to the far plane, which lies past the draw distance.
      if (view.Sees(Vec3(x + 0.5f * cell, view.groundY, z + 0.5f * cell), std::sqrt(0.5f) * cell, kFarBeyondDraw))
        UncoveredPieces({x, z, x + cell, z + cell}, hidden, groundPieces_);
    }
  for (const GroundRect& p : groundPieces_)
    Add(MeshId::GroundCell,
        glm::scale(Translate(Vec3(p.x0, view.groundY, p.z0)), Vec3(p.x1 - p.x0, 1.0f, p.z1 - p.z0)));
}

void ScenePass::Collect(engine::Engine& engine, const View& view) {
  for (auto& bucket : buckets_) bucket.clear();
  nearest_ = std::numeric_limits<float>::max();
  const double now = engine.Time();
  const float t = static_cast<float>(now);
  memory_.BeginFrame(now);
  auto note = [&](Vec3 centre, float radius) { nearest_ = std::min(nearest_, view.Depth(centre) - radius); };

  const Vec3 eye = view.camera.eye;
  std::vector<Decor> decor;
  struct Floor {
    Vec3 centre, size;
  };
  std::vector<Floor> floors;

  // Sparkles first: effects of their own, which hide nothing.
  partsOn_ = shadowsOn_ = !filter_ || !filter_->only;
  for (const auto& owned : engine.objects()) {
    const engine::GameObject& object = *owned;
    if (!Shown(object)) continue;
    if (const auto* effect = object.GetComponent<engine::ParticleEffect>(); effect && effect->effect == "sparkle") {
      const float age = memory_.SparkleAge(object, effect->playSerial(), kSparkleSeconds);
      if (age >= 0.0f) {
        const float k = age / kSparkleSeconds;
        const Vec3 centre = object.transform().position() + Vec3(0.0f, 1.0f, 0.0f);
        for (int i = 0; i < kSparkles; ++i) {
          // A fixed spray of directions, thrown out fast and slowing.
          const float a = 2.39996f * static_cast<float>(i),
                      up = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / kSparkles;
          const float ring = std::sqrt(std::max(0.0f, 1.0f - up * up));
          const Vec3 dir(std::cos(a) * ring, up * 0.8f + 0.3f, std::sin(a) * ring);
          const Vec3 p = centre + dir * (0.25f + 1.3f * (1.0f - (1.0f - k) * (1.0f - k)));
          const float size = 0.12f * (1.0f - k) + 0.03f;
          const Mat4 m = glm::scale(glm::rotate(Translate(p), a + t * 6.0f, Vec3(0, 1, 0)), Vec3(size));
          Add(MeshId::Sparkle, m, Vec4(1.0f, 0.9f - 0.3f * k, 0.6f - 0.4f * k, 1.0f - k * k));
        }
      }
    }
  }

  // Things a filter leaves out still set the near plane, so that every picture of a frame has
  // the same depth and differs only where they were.
  ListDrawn(engine, view.camera, drawn_);
  for (const Drawn& d : drawn_) {
    const engine::GameObject& object = *d.object;
    const Vec3 position = d.place;
    const float keep = d.keep;
    partsOn_ = !filter_ || filter_->Wants(d);
    shadowsOn_ = !filter_ || filter_->WantsShadow(d);
    switch (d.model.kind) {
      case ModelKind::Character:
      case ModelKind::Mummy: {
        // The look is a child; the figure's root carries the place and the animation.
        const engine::GameObject& root = *d.body;
        const Vec3 at = root.transform().position();
        if (!view.Sees(at + Vec3(0.0f, 0.9f, 0.0f), 1.4f)) break;
        float drawOffsetX = 0.0f;
        const Motion motion = memory_.Figure(root, root.GetComponent<engine::Animator>(), at, drawOffsetX);
        note(at + Vec3(0.0f, 0.9f, 0.0f), 1.4f);
        if (!partsOn_ && !shadowsOn_) break;
        const bool mummy = d.model.kind == ModelKind::Mummy;
        const Vec3 drawn = at + Vec3(drawOffsetX, 0.0f, 0.0f);
        AddFigure(mummy ? kMummyFigure : d.model.look, mummy ? MummyPose(motion) : RunnerPose(motion),
                  Translate(drawn) * glm::mat4_cast(root.transform().rotation()), keep);
        AddShadow(drawn, 0.6f, at.y);
        break;
      }
      case ModelKind::Track: {
        const auto* box = object.GetComponent<physics::BoxCollider>();
        const Vec3 size = box ? box->size : kTrackSize;
        floors.push_back({position, size});
        if (!view.Sees(position, 0.5f * glm::length(size))) break;
        Add(MeshId::Track, glm::scale(Translate(position), size / kTrackSize));
        if (object.parent() && partsOn_) AddTrackDecor(object.parent()->name, position, size.z, view.groundY, decor);
        break;
      }
      case ModelKind::Tunnel: {
        const auto* box = d.body->GetComponent<physics::BoxCollider>();
        const Vec3 size = box ? box->size : Vec3(9.0f, 6.0f, VaultShape::kLength);
        const Vec3 base = position - Vec3(0.0f, size.y * 0.5f, 0.0f);
        if (!view.Sees(base + Vec3(0.0f, 4.0f, 0.0f), 0.5f * size.z + 6.0f)) break;
        // Only what is left of the vault past the cut comes near the eye.
        const float nearEnd = std::max(base.z - 0.5f * size.z, view.camera.cutZ);
        nearest_ = std::min(nearest_, view.Depth(Vec3(position.x, base.y + 4.0f, nearEnd)) - 9.0f);
        Add(MeshId::Tunnel, glm::scale(Translate(base), Vec3(1.0f, 1.0f, size.z / VaultShape::kLength)), Vec4(1.0f),
            d.cutZ);
        break;
      }
      case ModelKind::Pillar: {
        if (!view.Sees(position + Vec3(0.0f, 3.5f, 0.0f), 3.8f)) break;
        note(position + Vec3(0.0f, 3.5f, 0.0f), 3.8f);
        Add(MeshId::Pillar, Translate(position), Vec4(1.0f, 1.0f, 1.0f, keep));
        AddShadow(position, 0.9f, 0.0f, keep);
        break;
      }
      case ModelKind::LowWall:
      case ModelKind::Lintel: {
        const bool wall = d.model.kind == ModelKind::LowWall;
        const Vec3 middle = position + Vec3(0.0f, wall ? 0.5f : 2.1f, 0.0f);
        const float radius = wall ? 1.2f : 2.4f;
        if (!view.Sees(middle, radius)) break;
        note(middle, radius);
        Add(wall ? MeshId::LowWall : MeshId::Lintel, Translate(position), Vec4(1.0f, 1.0f, 1.0f, keep));
        AddShadow(position + Vec3(0.0f, 0.0f, wall ? 0.0f : 0.3f), wall ? 1.1f : 0.9f, 0.0f, keep);
        break;
      }
      case ModelKind::Scarab:
        // The scarab bobs and turns slowly, so it reads as something to pick up.
        if (!view.Sees(position, 0.6f)) break;
        note(position, 0.6f);
        Add(MeshId::Scarab, Translate(position + Vec3(0.0f, 0.08f * std::sin(t * 4.0f), 0.0f)) *
                                glm::rotate(Mat4(1.0f), 0.6f * std::sin(t * 1.5f), Vec3(0, 1, 0)));
        AddShadow(position, 0.4f, position.y);
        break;
      case ModelKind::Coin:
      case ModelKind::Ankh: {
        if (!view.Sees(position, 0.6f)) break;
        note(position, 0.6f);
        const bool coin = d.model.kind == ModelKind::Coin;
        // Coins turn on the spot, each a little ahead of the one before; the ankh turns itself.
        const Mat4 turn = coin ? glm::rotate(Mat4(1.0f), t * 3.0f + position.z * 0.6f, Vec3(0, 1, 0))
                               : glm::mat4_cast(object.transform().rotation());
        Add(coin ? MeshId::Coin : MeshId::Ankh, Translate(position) * turn, Vec4(1.0f, 1.0f, 1.0f, keep));
        AddShadow(position, coin ? 0.3f : 0.38f, position.y, keep);
        break;
      }
      default: {
        const MeshId mesh = MeshOf(d.model.kind);
        if (mesh == MeshId::Count) break;
        // An obstacle stands where the course put it; scenery on the desert floor, wherever the
        // content put its height.
        const bool obstacle = d.kind == DrawnKind::Obstacle;
        const Vec3 at(position.x, obstacle ? position.y : view.groundY, position.z);
        const float radius = meshes_[static_cast<std::size_t>(mesh)].radius;
        if (!view.Sees(at, radius)) break;
        if (d.model.kind != ModelKind::DuneRange) note(at, radius);
        Add(mesh, Translate(at) * glm::mat4_cast(object.transform().rotation()), Vec4(1.0f, 1.0f, 1.0f, keep), d.cutZ);
        break;
      }
    }
  }
  partsOn_ = shadowsOn_ = !filter_ || !filter_->only;
  auto covers = [&](float z) {
    for (const Floor& f : floors)
      if (std::abs(z - f.centre.z) <= 0.5f * f.size.z) return true;
    return false;
  };
  // The long lens looks a long way back along the way, where passed floors have already been
  // recycled: the causeway under the runner is drawn on behind it, in the picture only.
  if (view.camera.hasRunner) {
    const Vec3 runner = view.camera.runner;
    for (const Floor& f : floors) {
      const float start = f.centre.z - 0.5f * f.size.z;
      if (std::abs(runner.z - f.centre.z) > 0.5f * f.size.z || start < eye.z || covers(start - 0.5f)) continue;
      const Vec3 behind = f.centre - Vec3(0.0f, 0.0f, f.size.z);
      if (view.Sees(behind, 0.5f * glm::length(f.size)))
        Add(MeshId::Track, glm::scale(Translate(behind), f.size / kTrackSize));
      floors.push_back({behind, f.size});
      break;
    }
  }
  // The floor under each causeway standing in the sand is hidden, short of an open end.
  groundHidden_.clear();
  for (const Floor& f : floors) {
    if (view.groundY < f.centre.y - 0.5f * f.size.y || view.groundY > f.centre.y + 0.5f * f.size.y) continue;
    const float half = 0.5f * f.size.x * kHiddenWidthShare;
    const float start = f.centre.z - 0.5f * f.size.z, end = f.centre.z + 0.5f * f.size.z;
    const float from = covers(start - 0.02f) ? start : start + kOpenEndReach;
    const float to = covers(end + 0.02f) ? end : end - kOpenEndReach;
    if (from < to) groundHidden_.push_back({f.centre.x - half, from, f.centre.x + half, to});
  }
  AddGround(view, groundHidden_);
  for (const Decor& d : decor) {
    const Vec3 at(d.model[3]);
    const float radius = meshes_[static_cast<std::size_t>(d.mesh)].radius * glm::length(Vec3(d.model[0]));
    if (!view.Sees(at, radius)) continue;
    if (d.mesh != MeshId::Pyramid) note(at, radius);
    Add(d.mesh, d.model);
  }
  memory_.EndFrame();
}

void ScenePass::DrawBuckets(int firstMesh, int endMesh, bool cut) {
  std::size_t offset = 0;
  for (int b = 0; b < 2 * kMeshCount; ++b) {
    const auto& bucket = buckets_[static_cast<std::size_t>(b)];
    const int i = b % kMeshCount;
    if ((b >= kMeshCount) == cut && i >= firstMesh && i < endMesh && !bucket.empty() &&
        meshes_[static_cast<std::size_t>(i)].count > 0) {
      const std::size_t stride = sizeof(Instance);
      for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(3 + c, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset * stride + c * sizeof(Vec4)));
      glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offset * stride + offsetof(Instance, tint)));
      glVertexAttribPointer(8, 1, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(offset * stride + offsetof(Instance, cutZ)));
      const MeshRange& mesh = meshes_[static_cast<std::size_t>(i)];
      glDrawElementsInstanced(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT,
                              reinterpret_cast<void*>(static_cast<std::size_t>(mesh.first) * sizeof(std::uint32_t)),
                              static_cast<GLsizei>(bucket.size()));
    }
    offset += bucket.size();
  }
}

void ScenePass::Draw(engine::Engine& engine, int width, int height, PassTimes* times, const DrawnFilter* filter) {
  filter_ = filter;
  View view;
  const bool seen = MakeSceneView(engine, width, height, view.camera, &easing_);
  DrawSky(engine, seen ? &view.camera : nullptr);
  if (times) times->sky = times->Lap();
  if (!seen) return;
  const SceneView& c = view.camera;
  const SkyColors sky = SkyOf(engine);
  view.groundY = c.groundY;
  view.drawDistance = c.drawDistance;
  const float lowEdge = c.lowEdge;
  const Vec3 fogColor = c.fogColor;
  const float density = c.fogDensity;

  // Side planes of the view, for culling: a point p is inside when dot(n, p) + w >= 0.
  const Vec3 sideX = c.right * c.tanHalfX, sideY = c.up * c.tanHalf;
  const Vec3 edges[4][2] = {{c.forward - sideX, c.up},
                            {c.forward + sideX, -c.up},
                            {c.forward - sideY, -c.right},
                            {c.forward + sideY, c.right}};
  for (int i = 0; i < 4; ++i) {
    Vec3 n = glm::normalize(glm::cross(edges[i][0], edges[i][1]));
    if (glm::dot(n, c.forward) < 0.0f) n = -n;
    view.sides[i] = Vec4(n, -glm::dot(n, c.eye));
  }

  Collect(engine, view);
  // A challenge's ghost, see-through, beside what the list holds (the default look).
  if (const auto figure = GhostFigureOf(engine.ghost())) AddFigure(0, figure->pose, figure->root, kGhostKeep);

  // Near from the nearest thing drawn (and the ground at the picture's lower edge), far from
  // the draw distance: the narrow lens sees everything from far off, and depth stays sharp.
  const float farPlane = view.drawDistance + kFarBeyondDraw;
  const float nearPlane = std::clamp(0.8f * std::min(nearest_, lowEdge), 0.05f, farPlane * 0.25f);
  const float fogStart = std::clamp(c.fogStart, nearPlane, farPlane);
  const Mat4 projection = glm::perspectiveLH_NO(c.fieldOfView, c.aspect, nearPlane, farPlane);
  // A crash shakes the view, not the camera the game placed.
  const Mat4 viewProjection =
      projection * glm::translate(Mat4(1.0f), ShakeOffset(engine)) * glm::lookAtLH(c.eye, c.eye + c.forward, c.up);

  uploads_.clear();
  for (const auto& bucket : buckets_) uploads_.insert(uploads_.end(), bucket.begin(), bucket.end());
  if (uploads_.empty()) {
    DrawSun();
    glDisable(GL_DEPTH_TEST);
    return;
  }

  // Warm desert light: a strong sun, the sky's blue from above, the sand's glow from below.
  const Vec3 sun(0.62f, 0.52f, 0.38f);
  const Vec3 skyLight = glm::mix(Vec3(0.46f, 0.44f, 0.44f), sky.zenith, 0.25f);
  const Vec3 groundLight(0.48f, 0.38f, 0.29f);
  for (const LitProgram* p : {&cutting_, &plain_}) {
    glUseProgram(p->id);
    glUniformMatrix4fv(p->uViewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(p->uEye, 1, glm::value_ptr(c.eye));
    glUniform3fv(p->uToSun, 1, glm::value_ptr(kToSun));
    glUniform3fv(p->uSun, 1, glm::value_ptr(sun));
    glUniform3fv(p->uSkyLight, 1, glm::value_ptr(skyLight));
    glUniform3fv(p->uGroundLight, 1, glm::value_ptr(groundLight));
    glUniform4f(p->uFog, fogColor.r, fogColor.g, fogColor.b, density);
    glUniform1f(p->uFogStart, fogStart);
    glUniform1i(p->uMode, kModeLit);
    glUniform3fv(p->uZenith, 1, glm::value_ptr(sky.zenith));
    glUniform3fv(p->uHorizon, 1, glm::value_ptr(sky.horizon));
    glUniform3fv(p->uSunDisc, 1, glm::value_ptr(kSunDisc));
    glUniform3fv(p->uFogColor, 1, glm::value_ptr(fogColor));
  }

  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(uploads_.size() * sizeof(Instance)), uploads_.data(),
               GL_STREAM_DRAW);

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
  DrawSun();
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
