// mesh_builder.cpp: the builders of mesh_builder.h.
// Depends on: mesh_builder.h, glm.
#include "render/mesh_builder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <string_view>
#include <unordered_map>

namespace render {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

constexpr float kTau = 6.28318530718f;

// A quad whose face should point along `out`: the corners are turned round when needed.
void QuadFacing(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 out, Vec4 color) {
  // The sum of the two triangles' normals judges the quad as a whole, so one collapsed half does
  // not upset the test. The reversed order also moves the shared diagonal from a-c to d-b, which
  // shows only on a quad that is not flat.
  if (glm::dot(glm::cross(b - a, c - a) + glm::cross(c - a, d - a), out) < 0.0f) AddQuad(mesh, d, c, b, a, color);
  else AddQuad(mesh, a, b, c, d, color);
}

// Swapping b and c flips the normal; a dot product of zero keeps the order given.
void TriangleFacing(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 out, Vec4 color) {
  if (glm::dot(glm::cross(b - a, c - a), out) < 0.0f) AddTriangle(mesh, a, c, b, color);
  else AddTriangle(mesh, a, b, c, color);
}

}  // namespace

// Nothing is clamped, and `glow` goes into alpha unscaled.
Vec4 Rgb(int r, int g, int b, float glow) {
  return Vec4(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, glow);
}

void AddTriangle(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c, Vec4 color) {
  const Vec3 cross = glm::cross(b - a, c - a);
  // Twice the triangle's area; near zero the division below would give an unusable normal.
  const float length = glm::length(cross);
  if (length < 1e-12f) return;  // a collapsed face (a cone's tip) adds nothing
  const Vec3 normal = cross / length;
  mesh.push_back({a, normal, color});
  mesh.push_back({b, normal, color});
  mesh.push_back({c, normal, color});
}

// The corners must go round the edge in order, since a-c is the diagonal both triangles share.
void AddQuad(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec4 color) {
  AddTriangle(mesh, a, b, c, color);
  AddTriangle(mesh, a, c, d, color);
}

void AddBox(Mesh& mesh, Vec3 low, Vec3 high, Vec4 color) {
  const Vec3 centre = (low + high) * 0.5f;
  // `low` must not exceed `high`: a negative half extent puts that axis's two faces on swapped
  // sides while `n` stays, so they face inwards.
  const Vec3 half = (high - low) * 0.5f;
  static const Vec3 kAxes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.0f, 1.0f}) {
      const Vec3 n = kAxes[axis] * side;
      // The next two axes in turn span the face: for y (axis 1), u is z and v is x. The corners
      // lie on a cube from -1 to 1 until `half` scales them.
      const Vec3 u = kAxes[(axis + 1) % 3], v = kAxes[(axis + 2) % 3];
      const Vec3 corners[4] = {n - u - v, n + u - v, n + u + v, n - u + v};
      QuadFacing(mesh, centre + corners[0] * half, centre + corners[1] * half, centre + corners[2] * half,
                 centre + corners[3] * half, n, color);
    }
}

void AddFrustum(Mesh& mesh, Vec3 base, float bottom, float top, float height, int sides, Vec4 color, float twist) {
  // `height` must be positive, as the caps are always turned down at `base` and up at `base + up`.
  const Vec3 up(0.0f, height, 0.0f);
  auto ring = [&](int i, float radius) {
    // The modulo gives the last side exactly the first point again, so the ring closes without a
    // crack. Angle 0 points along +z: four sides with a twist of 0.785398 and radius 0.56 have
    // corners at about +-0.396 in x and z, square to the axes.
    const float a = kTau * static_cast<float>(i % sides) / static_cast<float>(sides) + twist;
    return base + Vec3(std::sin(a) * radius, 0.0f, std::cos(a) * radius);
  };
  for (int i = 0; i < sides; ++i) {
    const Vec3 b0 = ring(i, bottom), b1 = ring(i + 1, bottom);
    const Vec3 t0 = ring(i, top) + up, t1 = ring(i + 1, top) + up;
    const Vec3 out = (b0 + b1) * 0.5f - base;
    if (top > 0.0f) QuadFacing(mesh, b0, b1, t1, t0, out, color);
    else TriangleFacing(mesh, b0, b1, t0, out, color);
    // Caps as fans from the axis.
    if (bottom > 0.0f) TriangleFacing(mesh, base, b0, b1, Vec3(0, -1, 0), color);
    if (top > 0.0f) TriangleFacing(mesh, base + up, t1, t0, Vec3(0, 1, 0), color);
  }
}

void AddSphere(Mesh& mesh, Vec3 centre, Vec3 radii, int rings, int segments, Vec4 color) {
  auto point = [&](int ring, int segment) {
    // Ring 0 is the pole at +y and ring `rings` the one at -y. It takes at least two rings: with
    // one, both ends of the only band are poles and nothing is drawn. Four rings of six segments
    // give 6 + 12 + 12 + 6 = 36 triangles.
    const float polar = 3.14159265f * static_cast<float>(ring) / static_cast<float>(rings);
    const float azimuth = kTau * static_cast<float>(segment % segments) / static_cast<float>(segments);
    return centre +
           radii * Vec3(std::sin(polar) * std::sin(azimuth), std::cos(polar), std::sin(polar) * std::cos(azimuth));
  };
  for (int r = 0; r < rings; ++r)
    for (int s = 0; s < segments; ++s) {
      const Vec3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1), d = point(r + 1, s);
      const Vec3 out = (a + b + c + d) * 0.25f - centre;
      if (r == 0) {
        TriangleFacing(mesh, a, c, d, out, color);  // the top cap: a and b are the pole
      } else if (r == rings - 1) {
        // In floats sin(pi) is not quite zero, so c and d may differ slightly; a quad could leave
        // a sliver here.
        TriangleFacing(mesh, a, b, c, out, color);  // the bottom cap: c and d are the pole
      } else {
        QuadFacing(mesh, a, b, c, d, out, color);
      }
    }
}

void AddRing(Mesh& mesh, Vec3 centre, float inner, float outer, float depth, int sides, Vec4 color) {
  const Vec3 front(0.0f, 0.0f, -depth * 0.5f), back(0.0f, 0.0f, depth * 0.5f);
  auto at = [&](int i, float radius) {
    const float a = kTau * static_cast<float>(i % sides) / static_cast<float>(sides);
    return centre + Vec3(std::sin(a) * radius, std::cos(a) * radius, 0.0f);
  };
  for (int i = 0; i < sides; ++i) {
    const Vec3 i0 = at(i, inner), i1 = at(i + 1, inner), o0 = at(i, outer), o1 = at(i + 1, outer);
    const Vec3 mid = (o0 + o1) * 0.5f - centre;
    QuadFacing(mesh, o0 + front, o1 + front, o1 + back, o0 + back, mid, color);
    // The hole counts as outside, so the inner wall faces the axis.
    QuadFacing(mesh, i0 + front, i1 + front, i1 + back, i0 + back, -mid, color);
    QuadFacing(mesh, i0 + front, i1 + front, o1 + front, o0 + front, Vec3(0, 0, -1), color);
    QuadFacing(mesh, i0 + back, i1 + back, o1 + back, o0 + back, Vec3(0, 0, 1), color);
  }
}

void AddExtrudedBand(Mesh& mesh, const std::vector<Vec2>& inner, const std::vector<Vec2>& outer, float z0, float z1,
                     Vec4 innerColor, Vec4 outerColor, Vec4 faceColor) {
  // Points pair up by index, and a longer path's surplus is ignored. The feet below also need two
  // points.
  const std::size_t n = std::min(inner.size(), outer.size());
  if (n < 2) return;
  auto at = [](Vec2 p, float z) { return Vec3(p.x, p.y, z); };
  for (std::size_t i = 0; i + 1 < n; ++i) {
    const Vec2 a = inner[i], b = inner[i + 1], c = outer[i + 1], d = outer[i];
    // The faces front and back.
    QuadFacing(mesh, at(a, z0), at(b, z0), at(c, z0), at(d, z0), Vec3(0, 0, -1), faceColor);
    QuadFacing(mesh, at(a, z1), at(b, z1), at(c, z1), at(d, z1), Vec3(0, 0, 1), faceColor);
    // The opening lies right of the inner path's way; the outside left of the outer path's.
    const Vec2 di = b - a, dout = c - d;
    // A step straight up, (0, 1), gives (1, 0) here and (-1, 0) for the outer wall; paths run the
    // other way would turn both walls inside out.
    QuadFacing(mesh, at(a, z0), at(b, z0), at(b, z1), at(a, z1), Vec3(di.y, -di.x, 0.0f), innerColor);
    QuadFacing(mesh, at(d, z0), at(c, z0), at(c, z1), at(d, z1), Vec3(-dout.y, dout.x, 0.0f), outerColor);
  }
  // The two feet close the band where the paths start and end.
  const Vec2 startOut = inner[0] - inner[1], endOut = inner[n - 1] - inner[n - 2];
  // The first step reversed points out of the band: for an arch that starts upwards, down.
  QuadFacing(mesh, at(inner[0], z0), at(outer[0], z0), at(outer[0], z1), at(inner[0], z1), Vec3(startOut, 0.0f),
             faceColor);
  QuadFacing(mesh, at(inner[n - 1], z0), at(outer[n - 1], z0), at(outer[n - 1], z1), at(inner[n - 1], z1),
             Vec3(endOut, 0.0f), faceColor);
}

void Append(Mesh& mesh, const Mesh& part, const engine::Mat4& transform) {
  // Normals go by the inverse transpose, so a squashed part keeps them square to its faces.
  const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(transform)));
  mesh.reserve(mesh.size() + part.size());
  for (const MeshVertex& v : part) {
    const Vec3 p = Vec3(transform * Vec4(v.position, 1.0f));
    // The 3 x 3 part leaves out the translation, and normalising undoes the scale: stretching y by
    // 1.3 shrinks a normal's y by 1.3. The transform must be invertible.
    mesh.push_back({p, glm::normalize(turn * v.normal), v.color});
  }
}

void ShareCorners(const Mesh& mesh, Mesh& corners, std::vector<std::uint32_t>& indices) {
  // Vertices compare by their bits: the builders make a shared corner from the same numbers.
  struct Key {
    std::uint32_t bits[10];
    bool operator==(const Key& o) const { return std::memcmp(bits, o.bits, sizeof(bits)) == 0; }
  };
  struct Hash {
    std::size_t operator()(const Key& k) const {
      return std::hash<std::string_view>{}(std::string_view(reinterpret_cast<const char*>(k.bits), sizeof(k.bits)));
    }
  };
  // Guards the memcpy below: the key must cover the whole vertex, ten floats without padding.
  static_assert(sizeof(MeshVertex) == sizeof(Key::bits));
  std::unordered_map<Key, std::uint32_t, Hash> seen;
  seen.reserve(mesh.size());
  for (const MeshVertex& v : mesh) {
    Key key;
    std::memcpy(key.bits, &v, sizeof(key.bits));
    // The size is read before the push, so it is the new corner's index; a repeat gets the stored
    // one. A quad a b c, a c d with one normal becomes four corners and indices 0 1 2 0 2 3.
    const auto [at, added] = seen.try_emplace(key, static_cast<std::uint32_t>(corners.size()));
    if (added) corners.push_back(v);
    indices.push_back(at->second);
  }
}

}  // namespace render
