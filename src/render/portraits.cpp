// portraits.cpp: the cast's pictures of portraits.h: a small depth-buffered rasteriser over the
// figures' part meshes, supersampled, then a dark rim and the circle's mask.
// Depends on: portraits.h, figures.h, models.h, poses.h, mesh_builder.h, glm.
#include "render/portraits.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include <glm/gtc/matrix_inverse.hpp>

#include "render/models.h"
#include "render/view/figures.h"
#include "render/view/poses.h"

namespace render {
namespace {

using engine::Mat4;
using engine::Vec2;
using engine::Vec3;

constexpr int kSupersample = 2;

// The scene's light on the cast (scene_pass.cpp), with the sun turned to come from over the
// viewer's left shoulder: the pictures look at the figures' faces, the run camera at their backs.
const Vec3 kSun(0.62f, 0.52f, 0.38f), kSkyLight(0.42f, 0.45f, 0.52f), kGroundLight(0.48f, 0.38f, 0.29f);
const Vec3 kRim(0.16f, 0.09f, 0.03f);

struct Camera {
  Vec3 target, right, up, forward;

  Camera(Vec3 at, float yaw, float elevation) : target(at) {
    const Vec3 toEye(std::sin(yaw) * std::cos(elevation), std::sin(elevation), std::cos(yaw) * std::cos(elevation));
    forward = -toEye;
    // The engine's left-handed view: right is up x forward.
    right = glm::normalize(glm::cross(Vec3(0.0f, 1.0f, 0.0f), forward));
    up = glm::cross(forward, right);
  }
  Vec3 View(Vec3 p) const {
    const Vec3 d = p - target;
    return Vec3(glm::dot(d, right), glm::dot(d, up), glm::dot(d, forward));
  }
  Vec3 ToLight() const { return glm::normalize(-0.5f * right + 0.75f * up - 0.45f * forward); }
};

struct Face {
  Vec3 p[3];  // view space: x right, y up, z away from the eye
  Vec3 colour;
};

const std::vector<Mesh>& PartMeshes() {
  static const std::vector<Mesh> meshes = [] {
    std::vector<Mesh> all(kMeshCount);
    for (int i = static_cast<int>(MeshId::Limb); i < kMeshCount; ++i)
      all[static_cast<std::size_t>(i)] = BuildMesh(static_cast<MeshId>(i));
    return all;
  }();
  return meshes;
}

std::vector<Face> FigureFaces(int look, const Pose& pose, const Camera& camera) {
  std::vector<FigurePart> parts;
  BuildFigure(look, pose, parts);
  const Vec3 toLight = camera.ToLight();
  std::vector<Face> faces;
  for (const FigurePart& part : parts) {
    const Mesh& mesh = PartMeshes()[static_cast<std::size_t>(part.mesh)];
    const glm::mat3 normals = glm::inverseTranspose(glm::mat3(part.local));
    for (std::size_t i = 0; i + 2 < mesh.size(); i += 3) {
      // One normal and one colour a face: the meshes are flat-shaded.
      const MeshVertex& v = mesh[i];
      const Vec3 n = glm::normalize(normals * v.normal);
      const Vec3 light =
          glm::mix(kGroundLight, kSkyLight, n.y * 0.5f + 0.5f) + kSun * std::max(glm::dot(n, toLight), 0.0f);
      const Vec3 base = Vec3(v.color) * Vec3(part.tint);
      Face face;
      face.colour = glm::clamp(glm::mix(base * light, base, v.color.a), Vec3(0.0f), Vec3(1.0f));
      for (int k = 0; k < 3; ++k) face.p[k] = camera.View(Vec3(part.local * engine::Vec4(mesh[i + k].position, 1.0f)));
      faces.push_back(face);
    }
  }
  return faces;
}

// The square of view space a picture shows: its centre and half its side.
struct Framing {
  Vec2 centre{0.0f};
  float half = 1.0f;
};

float Edge(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// The faces drawn into an n x n buffer of colours and coverage, nearest first.
struct Samples {
  int n = 0;
  std::vector<Vec3> colour;
  std::vector<float> depth;  // infinite where nothing was drawn

  void Clear(int size) {
    n = size;
    colour.assign(static_cast<std::size_t>(size) * size, Vec3(0.0f));
    depth.assign(static_cast<std::size_t>(size) * size, std::numeric_limits<float>::infinity());
  }

  void Draw(const Face& face, const Framing& frame) {
    const float k = static_cast<float>(n) / (2.0f * frame.half);
    Vec2 s[3];
    for (int i = 0; i < 3; ++i) s[i] = (Vec2(face.p[i]) - frame.centre) * k + Vec2(0.5f * static_cast<float>(n));
    // Faces wound counter-clockwise seen from outside come out clockwise in the left-handed
    // view: the others face away, and a closed mesh's near side covers them.
    const float area = Edge(s[0], s[1], s[2]);
    if (area > -1e-6f) return;
    const int x0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].x, s[1].x, s[2].x}))));
    const int x1 = std::min(n - 1, static_cast<int>(std::ceil(std::max({s[0].x, s[1].x, s[2].x}))));
    const int y0 = std::max(0, static_cast<int>(std::floor(std::min({s[0].y, s[1].y, s[2].y}))));
    const int y1 = std::min(n - 1, static_cast<int>(std::ceil(std::max({s[0].y, s[1].y, s[2].y}))));
    if (x0 > x1 || y0 > y1) return;
    // Edge functions step by constants along a row and down the rows.
    const float inv = 1.0f / area;
    const Vec2 start(static_cast<float>(x0) + 0.5f, static_cast<float>(y0) + 0.5f);
    float row[3] = {Edge(s[1], s[2], start) * inv, Edge(s[2], s[0], start) * inv, Edge(s[0], s[1], start) * inv};
    const float dx[3] = {-(s[2].y - s[1].y) * inv, -(s[0].y - s[2].y) * inv, -(s[1].y - s[0].y) * inv};
    const float dy[3] = {(s[2].x - s[1].x) * inv, (s[0].x - s[2].x) * inv, (s[1].x - s[0].x) * inv};
    for (int y = y0; y <= y1; ++y) {
      float w0 = row[0], w1 = row[1], w2 = row[2];
      for (int x = x0; x <= x1; ++x, w0 += dx[0], w1 += dx[1], w2 += dx[2]) {
        if (w0 < 0.0f || w1 < 0.0f || w2 < 0.0f) continue;
        const float z = w0 * face.p[0].z + w1 * face.p[1].z + w2 * face.p[2].z;
        const std::size_t at = static_cast<std::size_t>(y) * n + x;
        if (z >= depth[at]) continue;
        depth[at] = z;
        colour[at] = face.colour;
      }
      for (int i = 0; i < 3; ++i) row[i] += dy[i];
    }
  }
};

// Renders `faces` into the target's square: supersampled, rimmed, masked to the circle.
void Paint(const std::vector<Face>& faces, const Framing& frame, const PictureTarget& target) {
  const int size = target.size;
  // Kept from one picture to the next: the atlas paints two dozen of them in a row.
  static Samples samples;
  samples.Clear(size * kSupersample);
  for (const Face& face : faces) samples.Draw(face, frame);

  // Down to the target's size: premultiplied colour and coverage.
  std::vector<engine::Vec4> pixels(static_cast<std::size_t>(size) * size, engine::Vec4(0.0f));
  const float share = 1.0f / (kSupersample * kSupersample);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      engine::Vec4 sum(0.0f);
      for (int sy = 0; sy < kSupersample; ++sy)
        for (int sx = 0; sx < kSupersample; ++sx) {
          const std::size_t at = static_cast<std::size_t>(y * kSupersample + sy) * samples.n + x * kSupersample + sx;
          if (std::isinf(samples.depth[at])) continue;
          sum += engine::Vec4(samples.colour[at], 1.0f);
        }
      pixels[static_cast<std::size_t>(y) * size + x] = sum * share;
    }

  // A dark rim around the figure, so that it reads on any plate: the coverage grown by a few
  // pixels, across and then down.
  const int rim = std::max(1, size / 100);
  std::vector<float> across(pixels.size(), 0.0f), grown(pixels.size(), 0.0f);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float a = 0.0f;
      for (int u = std::max(0, x - rim); u <= std::min(size - 1, x + rim); ++u)
        a = std::max(a, pixels[static_cast<std::size_t>(y) * size + u].a);
      across[static_cast<std::size_t>(y) * size + x] = a;
    }
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float a = 0.0f;
      for (int v = std::max(0, y - rim); v <= std::min(size - 1, y + rim); ++v)
        a = std::max(a, across[static_cast<std::size_t>(v) * size + x]);
      grown[static_cast<std::size_t>(y) * size + x] = a;
    }

  const float radius = 0.5f * static_cast<float>(size) - 2.5f;  // two clear pixels at the edges
  const float middle = 0.5f * static_cast<float>(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const std::size_t at = static_cast<std::size_t>(y) * size + x;
      const float fx = static_cast<float>(x) + 0.5f - middle, fy = static_cast<float>(y) + 0.5f - middle;
      const float mask = std::clamp(radius - std::sqrt(fx * fx + fy * fy) + 0.5f, 0.0f, 1.0f);
      const engine::Vec4 fill = pixels[at];
      const float rimAlpha = 0.9f * grown[at] * (1.0f - fill.a);
      const engine::Vec4 out = (fill + engine::Vec4(kRim * rimAlpha, rimAlpha)) * mask;
      std::uint8_t* px = &target.rgba[(static_cast<std::size_t>(target.y0 + y) * target.stride + target.x0 + x) * 4];
      for (int c = 0; c < 4; ++c) px[c] = static_cast<std::uint8_t>(std::clamp(out[c], 0.0f, 1.0f) * 255.0f + 0.5f);
    }
}

// The figure's top and sides in view space.
struct Extent {
  Vec2 min{std::numeric_limits<float>::max()}, max{std::numeric_limits<float>::lowest()};
};
Extent ExtentOf(const std::vector<Face>& faces) {
  Extent e;
  for (const Face& f : faces)
    for (const Vec3& p : f.p) {
      e.min = glm::min(e.min, Vec2(p));
      e.max = glm::max(e.max, Vec2(p));
    }
  return e;
}

}  // namespace

int DancerLook(int dance) { return 1 + std::clamp(dance, 0, kDancePictureCount - 1) / 2; }
bool IsSecondDance(int dance) { return dance % 2 != 0; }

void PaintPortrait(int look, const PictureTarget& target) {
  // Head height, turned a little, from a little above.
  const Camera camera(Vec3(0.0f, 1.55f, 0.0f), 0.42f, 0.12f);
  const std::vector<Face> faces = FigureFaces(look, RunnerPose(Motion{}), camera);
  // One scale for the whole cast, the head a little above the middle; a tall crown, which is
  // what tells most of the cast apart, lifts the frame until its tip is in.
  const float top = ExtentOf(faces).max.y;
  const Vec3 head = camera.View(Vec3(0.0f, 1.58f, 0.0f));
  Framing frame;
  frame.half = 0.6f;
  frame.centre = Vec2(head.x, std::max(head.y - 0.1f, top - frame.half * 0.96f));
  Paint(faces, frame, target);
}

void PaintDancer(int dance, const PictureTarget& target) {
  Motion motion;
  motion.dance = IsSecondDance(dance) ? Dance::Second : Dance::First;
  // The beat's peak: arms at their highest in the first dance, hips out in the second.
  motion.clock = IsSecondDance(dance) ? 0.52f : 0.374f;
  const Camera camera(Vec3(0.0f, 1.0f, 0.0f), 0.38f, 0.16f);
  const std::vector<Face> faces = FigureFaces(DancerLook(dance), RunnerPose(motion), camera);
  const Extent e = ExtentOf(faces);
  Framing frame;
  frame.centre = 0.5f * (e.min + e.max);
  // The whole figure inside the circle, head to foot: its bounding box's corners are empty.
  frame.half = 0.5f * std::max(e.max.y - e.min.y, e.max.x - e.min.x) * 1.0f;
  Paint(faces, frame, target);
}

}  // namespace render
