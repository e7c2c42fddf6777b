// mesh_builder.h: flat-shaded low-poly meshes built in code: boxes, prisms and cones,
// low-poly spheres and extruded outlines, each closed with outward normals, in one colour a
// piece. A mesh is a plain triangle list; the scene pass uploads each one once.
// Depends on: engine/math.h (glm).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace render {

struct MeshVertex {
  engine::Vec3 position, normal;
  // rgb, and in a how much the piece glows: 0 is lit by the sun, 1 shows its own colour.
  engine::Vec4 color;
};
using Mesh = std::vector<MeshVertex>;

// The same triangles as corners and indices: every vertex that is the same in all it carries
// (a flat face's corners, shared by its triangles) is appended to `corners` once, and `indices`
// get three per triangle, counted from the start of `corners`. The rasteriser then shades each
// corner once instead of once per triangle.
void ShareCorners(const Mesh& mesh, Mesh& corners, std::vector<std::uint32_t>& indices);

// Colours as 0-255 triples, the way a palette is written down.
engine::Vec4 Rgb(int r, int g, int b, float glow = 0.0f);

// Every builder appends to `mesh`, its triangles wound counter-clockwise seen from outside
// (cross(b - a, c - a) points out), with one normal per face.
void AddTriangle(Mesh& mesh, engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec4 color);
void AddQuad(Mesh& mesh, engine::Vec3 a, engine::Vec3 b, engine::Vec3 c, engine::Vec3 d, engine::Vec4 color);
// An axis-aligned box from its two opposite corners.
void AddBox(Mesh& mesh, engine::Vec3 low, engine::Vec3 high, engine::Vec4 color);
// An upright prism or frustum about the y axis through `base`: `sides` faces, radius
// `bottom` at y = base.y and `top` at base.y + height (0 makes a cone). `twist` turns the
// ring (radians), so a four-sided one can stand square to the axes.
void AddFrustum(Mesh& mesh, engine::Vec3 base, float bottom, float top, float height, int sides, engine::Vec4 color,
                float twist = 0.0f);
// An ellipsoid of `radii` around `centre`, `rings` bands of `segments` faces.
void AddSphere(Mesh& mesh, engine::Vec3 centre, engine::Vec3 radii, int rings, int segments, engine::Vec4 color);
// A ring of `sides` faces around the z axis (inner and outer radius, depth along z), the loop
// of an ankh.
void AddRing(Mesh& mesh, engine::Vec3 centre, float inner, float outer, float depth, int sides, engine::Vec4 color);
// The outline `inner` (a path) bridged to `outer` (a path of the same length) in the x-y plane,
// extruded from z0 to z1: an arch is the region between its opening and its outer block.
// Both paths run the same way (left to right over the top for an arch).
void AddExtrudedBand(Mesh& mesh, const std::vector<engine::Vec2>& inner, const std::vector<engine::Vec2>& outer,
                     float z0, float z1, engine::Vec4 innerColor, engine::Vec4 outerColor, engine::Vec4 faceColor);
// Appends `part` moved by `transform` (no mirroring: the winding would flip).
void Append(Mesh& mesh, const Mesh& part, const engine::Mat4& transform);

}  // namespace render
