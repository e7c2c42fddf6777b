// models.cpp: the meshes of the way and its pickups, and which mesh a model is drawn with.
// Depends on: models.h, model_meshes.h, mesh_builder.h, view/occluders.h (the vault's shape), glm.
#include "render/models.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>

#include "render/model_meshes.h"
#include "render/view/occluders.h"

namespace render {
namespace {

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

Mesh TrackMesh() {
  // 9 wide, 1 thick, 240 long, centred; the lanes at x = -2.5, 0 and 2.5 on its top (y = 0.5).
  Mesh mesh;
  const float halfX = 4.5f, top = 0.5f, halfZ = 120.0f, slab = 3.0f;
  const Vec4 stoneA = Rgb(226, 186, 126), stoneB = Rgb(210, 168, 110);
  const Vec4 inlay = Rgb(150, 84, 52), curb = Rgb(178, 126, 80), side = Rgb(170, 122, 78);
  // Strips across the way: the curbs' feet, three lanes, two inlaid lines between them.
  const float strips[] = {-4.1f, -1.32f, -1.18f, 1.18f, 1.32f, 4.1f};
  for (float z = -halfZ; z < halfZ - 1e-3f; z += slab) {
    const int row = static_cast<int>(std::lround((z + halfZ) / slab));
    for (int s = 0; s < 5; ++s) {
      Vec4 color = inlay;
      if (s % 2 == 0) {
        // The middle lane's slabs are laid half a slab on, as stone is.
        const bool light = ((row + (s == 2 ? 1 : 0)) % 2) == 0;
        color = light ? stoneA : stoneB;
      }
      const float x0 = strips[s], x1 = strips[s + 1];
      AddQuad(mesh, Vec3(x0, top, z), Vec3(x0, top, z + slab), Vec3(x1, top, z + slab), Vec3(x1, top, z), color);
    }
    // Raised curbs each side in blocks of four slabs, and the causeway's side below them.
    if (row % 4 != 0) continue;
    const float block = 4.0f * slab;
    for (float sx : {-1.0f, 1.0f}) {
      const float inner = 4.1f * sx, outer = halfX * sx;
      AddBox(mesh, Vec3(std::min(inner, outer), top - 0.01f, z + 0.05f),
             Vec3(std::max(inner, outer), top + 0.18f, z + block - 0.05f), curb);
      // The causeway's side, down into the sand.
      const float x = outer;
      if (sx < 0)
        AddQuad(mesh, Vec3(x, top, z), Vec3(x, -top, z), Vec3(x, -top, z + block), Vec3(x, top, z + block), side);
      else AddQuad(mesh, Vec3(x, top, z), Vec3(x, top, z + block), Vec3(x, -top, z + block), Vec3(x, -top, z), side);
    }
  }
  return mesh;
}

const Vec4 kSand = Rgb(200, 138, 80);

Mesh GroundMesh() {
  // The sand plane of kGroundCells x kGroundCells cells around its origin, facing up; the pass
  // moves it with the camera in whole cells.
  Mesh mesh;
  const float cell = kGroundCellSize;
  const int n = kGroundCells;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const float x0 = (static_cast<float>(i) - n / 2) * cell, z0 = (static_cast<float>(j) - n / 2) * cell;
      AddQuad(mesh, Vec3(x0, 0, z0), Vec3(x0, 0, z0 + cell), Vec3(x0 + cell, 0, z0 + cell), Vec3(x0 + cell, 0, z0),
              kSand);
    }
  return mesh;
}

Mesh GroundCellMesh() {
  // One cell of the sand plane, from (0, 0, 0) to (1, 0, 1), as the plane's own.
  Mesh mesh;
  AddQuad(mesh, Vec3(0, 0, 0), Vec3(0, 0, 1), Vec3(1, 0, 1), Vec3(1, 0, 0), kSand);
  return mesh;
}

Mesh TunnelMesh() {
  // An open barrel vault 24 long over the whole way: walls at x = +-4.7, a round roof to 6.2,
  // in an outer block 14 wide and 8 high; the floor stays the track's. Origin at the floor in
  // the middle of its length. The sight lines to the runner are tested against the same shape.
  Mesh mesh;
  using V = VaultShape;
  const float inner = V::kInner, spring = V::kSpring, outerX = V::kOuterX, outerTop = V::kOuterTop,
              halfZ = V::kLength * 0.5f;
  std::vector<Vec2> opening, block;
  const int arc = 10;
  opening.push_back({-inner, 0.0f});
  for (int i = 0; i <= arc; ++i) {
    const float a = 3.14159265f * (1.0f - static_cast<float>(i) / arc);
    opening.push_back({std::cos(a) * inner, spring + std::sin(a) * inner});
  }
  opening.push_back({inner, 0.0f});
  // The outer path: up the left side, over the top, down the right, one point per inner one.
  block.push_back({-outerX, 0.0f});
  for (int i = 0; i <= arc; ++i) {
    const float t = static_cast<float>(i) / arc;
    if (t < 0.25f) block.push_back({-outerX, spring + (outerTop - spring) * t * 4.0f});
    else if (t > 0.75f) block.push_back({outerX, spring + (outerTop - spring) * (1.0f - t) * 4.0f});
    else block.push_back({-outerX + 2.0f * outerX * (t - 0.25f) * 2.0f, outerTop});
  }
  block.push_back({outerX, 0.0f});
  const Vec4 face = Rgb(214, 170, 112), inside = Rgb(150, 108, 70), outside = Rgb(200, 156, 100);
  // Ribs of stone every few units, the vault between them a shade darker.
  const float ring = 4.0f;
  for (float z = -halfZ; z < halfZ - 1e-3f; z += ring) {
    const bool rib = static_cast<int>(std::lround((z + halfZ) / ring)) % 2 == 0;
    AddExtrudedBand(mesh, opening, block, z, z + ring, rib ? inside : inside * 0.85f, outside, face);
  }
  // The entrance's lintel with its gold sun disc and blue band, both ends.
  for (float end : {-halfZ, halfZ}) {
    const float dz = end < 0 ? -0.4f : 0.0f;
    AddBox(mesh, Vec3(-outerX - 0.5f, outerTop - 0.2f, end + dz), Vec3(outerX + 0.5f, outerTop + 1.0f, end + dz + 0.4f),
           Rgb(226, 186, 124));
    AddBox(mesh, Vec3(-outerX - 0.4f, outerTop + 0.1f, end + dz - 0.05f),
           Vec3(outerX + 0.4f, outerTop + 0.45f, end + dz + 0.45f), Rgb(40, 110, 170));
    const float zc = end < 0 ? end - 0.5f : end + 0.1f;
    Mesh disc;
    AddFrustum(disc, Vec3(0.0f), 0.9f, 0.9f, 0.4f, 12, Rgb(250, 200, 60, 0.3f));
    const engine::Mat4 upright =
        glm::rotate(glm::translate(engine::Mat4(1.0f), Vec3(0.0f, outerTop - 1.0f, zc)), 1.5707963f, Vec3(1, 0, 0));
    Append(mesh, disc, upright);
  }
  return mesh;
}

Mesh PillarMesh() {
  // A papyrus column 7 tall and 1 thick: plinth, painted shaft, flared capital, abacus.
  Mesh mesh;
  const Vec4 shaft = Rgb(196, 92, 56), band = Rgb(40, 150, 170), gold = Rgb(240, 186, 60), stone = Rgb(226, 196, 140);
  AddFrustum(mesh, Vec3(0.0f), 0.62f, 0.58f, 0.3f, 10, stone);
  AddFrustum(mesh, Vec3(0, 0.3f, 0), 0.46f, 0.40f, 5.5f, 10, shaft);
  for (float y : {0.8f, 1.1f, 4.9f, 5.2f})
    AddFrustum(mesh, Vec3(0, y, 0), 0.47f, 0.47f, 0.16f, 10, y < 2 || y > 5.1f ? band : gold);
  AddFrustum(mesh, Vec3(0, 5.8f, 0), 0.41f, 0.66f, 0.8f, 10, gold);
  AddFrustum(mesh, Vec3(0, 6.6f, 0), 0.56f, 0.56f, 0.4f, 4, stone, 0.785398f);
  return mesh;
}

Mesh LowWallMesh() {
  // A mud-brick wall across a lane, 2 wide and as high as its volume (1), under a stone coping
  // with a blue band: low and solid, a thing to jump.
  Mesh mesh;
  const Vec4 brickA = Rgb(150, 70, 44), brickB = Rgb(128, 58, 38), stone = Rgb(232, 204, 150);
  for (int course = 0; course < 4; ++course) {
    const float y0 = 0.2f * static_cast<float>(course), y1 = y0 + 0.2f;
    // Bricks laid half a brick on from one course to the next.
    const float shift = course % 2 ? 0.25f : 0.0f;
    for (float x = -1.0f - shift; x < 1.0f - 1e-3f; x += 0.5f) {
      const float x0 = std::max(x, -1.0f), x1 = std::min(x + 0.5f, 1.0f);
      const bool light = static_cast<int>(std::lround((x + 2.0f) * 2.0f) + course) % 2 == 0;
      AddBox(mesh, Vec3(x0 + 0.01f, y0 + 0.01f, -0.25f), Vec3(x1 - 0.01f, y1, 0.25f), light ? brickA : brickB);
    }
  }
  AddBox(mesh, Vec3(-1.0f, 0.0f, -0.22f), Vec3(1.0f, 0.8f, 0.22f), Rgb(96, 44, 30));  // the mortar
  AddBox(mesh, Vec3(-1.04f, 0.8f, -0.28f), Vec3(1.04f, 1.0f, 0.28f), stone);
  AddBox(mesh, Vec3(-1.045f, 0.86f, -0.285f), Vec3(1.045f, 0.93f, 0.285f), Rgb(40, 120, 190));
  return mesh;
}

Mesh LintelMesh() {
  // A low gate over a lane: slim posts at the lane's edges and a deep painted lintel from 1.25
  // up to 4.2, higher than a jump reaches, a thing to roll under. Blue and gold bands, a red sun
  // disc on each face and a dark soffit underneath, so the gap under it reads as the way through.
  Mesh mesh;
  const Vec4 stone = Rgb(214, 178, 120), post = Rgb(186, 146, 96), blue = Rgb(36, 110, 180), gold = Rgb(240, 186, 60);
  const float bottom = 1.25f, top = GateShape::kTop, half = 0.175f;
  AddBox(mesh, Vec3(-1.0f, bottom + 0.06f, -half), Vec3(1.0f, top - 0.3f, half), stone);
  AddBox(mesh, Vec3(-1.0f, bottom, -half), Vec3(1.0f, bottom + 0.06f, half), Rgb(70, 44, 30));  // the soffit
  AddBox(mesh, Vec3(-1.005f, bottom + 0.1f, -half - 0.005f), Vec3(1.005f, bottom + 0.3f, half + 0.005f), blue);
  AddBox(mesh, Vec3(-1.005f, top - 0.9f, -half - 0.005f), Vec3(1.005f, top - 0.75f, half + 0.005f), gold);
  AddBox(mesh, Vec3(-1.0f, top - 0.3f, -half), Vec3(1.0f, top, half), blue);  // the cornice
  for (float side : {-1.0f, 1.0f})
    AddBox(mesh, Vec3(side * GateShape::kPostX - 0.1f, 0.0f, -0.15f), Vec3(side * GateShape::kPostX + 0.1f, top, 0.15f),
           post);
  Mesh disc;
  AddFrustum(disc, Vec3(0.0f), 0.42f, 0.42f, 0.04f, 14, Rgb(200, 50, 40, 0.2f));
  for (float face : {-1.0f, 1.0f}) {
    const engine::Mat4 upright = glm::rotate(glm::translate(engine::Mat4(1.0f), Vec3(0.0f, 2.4f, face * half)),
                                             face * 1.5707963f, Vec3(1, 0, 0));
    Append(mesh, disc, upright);
  }
  return mesh;
}

Mesh CoinMesh() {
  // On its edge, facing along z: a rim and a raised face each side.
  Mesh disc;
  AddFrustum(disc, Vec3(0, -0.04f, 0), 0.35f, 0.35f, 0.08f, 14, Rgb(236, 168, 30, 0.25f));
  AddFrustum(disc, Vec3(0, -0.06f, 0), 0.24f, 0.24f, 0.12f, 14, Rgb(255, 222, 90, 0.35f));
  Mesh mesh;
  Append(mesh, disc, glm::rotate(engine::Mat4(1.0f), 1.5707963f, Vec3(1, 0, 0)));
  return mesh;
}

Mesh AnkhMesh() {
  // About 0.9 tall around its centre: a loop over a cross bar and a stem, in turquoise with
  // a gold bar.
  Mesh mesh;
  const Vec4 stone = Rgb(30, 200, 190, 0.25f), gold = Rgb(250, 200, 60, 0.3f);
  AddBox(mesh, Vec3(-0.07f, -0.45f, -0.06f), Vec3(0.07f, 0.08f, 0.06f), stone);
  AddBox(mesh, Vec3(-0.3f, 0.02f, -0.07f), Vec3(0.3f, 0.15f, 0.07f), gold);
  Mesh loop;
  AddRing(loop, Vec3(0.0f), 0.08f, 0.16f, 0.12f, 12, stone);
  Append(mesh, loop, glm::scale(glm::translate(engine::Mat4(1.0f), Vec3(0, 0.3f, 0)), Vec3(1.0f, 1.3f, 1.0f)));
  return mesh;
}

Mesh ScarabMesh() {
  // About 0.8 long around its centre: a golden beetle, its domed back split down the middle,
  // a lapis head in front and six stubby legs.
  Mesh mesh;
  const Vec4 gold = Rgb(250, 195, 50, 0.35f), dark = Rgb(190, 130, 30, 0.2f), lapis = Rgb(40, 80, 190, 0.25f);
  AddBox(mesh, Vec3(-0.26f, -0.12f, -0.3f), Vec3(-0.01f, 0.12f, 0.22f), gold);
  AddBox(mesh, Vec3(0.01f, -0.12f, -0.3f), Vec3(0.26f, 0.12f, 0.22f), gold);
  AddBox(mesh, Vec3(-0.18f, 0.12f, -0.22f), Vec3(0.18f, 0.2f, 0.14f), dark);
  AddBox(mesh, Vec3(-0.14f, -0.08f, 0.22f), Vec3(0.14f, 0.1f, 0.38f), lapis);
  for (float z : {-0.18f, 0.0f, 0.16f})
    for (float side : {-1.0f, 1.0f})
      AddBox(mesh, Vec3(side > 0 ? 0.26f : -0.36f, -0.16f, z - 0.03f),
             Vec3(side > 0 ? 0.36f : -0.26f, -0.1f, z + 0.03f), dark);
  return mesh;
}

Mesh ShadowMesh() {
  // A soft disc of radius 1 on the ground: dark in the middle, nothing at its rim (the pass
  // multiplies the ground by it).
  Mesh mesh;
  const int sides = 16;
  for (int i = 0; i < sides; ++i) {
    const float a0 = 6.2831853f * static_cast<float>(i) / sides, a1 = 6.2831853f * static_cast<float>(i + 1) / sides;
    const Vec3 p0(std::sin(a0), 0, std::cos(a0)), p1(std::sin(a1), 0, std::cos(a1));
    const Vec3 n(0, 1, 0);
    const Vec4 core(0.35f, 0.3f, 0.28f, 1.0f), mid(0.6f, 0.56f, 0.54f, 1.0f), rim(1.0f);
    // Inner disc, then a fading ring, wound to face up.
    mesh.push_back({Vec3(0), n, core});
    mesh.push_back({p0 * 0.55f, n, mid});
    mesh.push_back({p1 * 0.55f, n, mid});
    mesh.push_back({p0 * 0.55f, n, mid});
    mesh.push_back({p0, n, rim});
    mesh.push_back({p1, n, rim});
    mesh.push_back({p0 * 0.55f, n, mid});
    mesh.push_back({p1, n, rim});
    mesh.push_back({p1 * 0.55f, n, mid});
  }
  // Wound as the rest (counter-clockwise from above: cross(b - a, c - a) up).
  for (std::size_t i = 0; i + 2 < mesh.size(); i += 3)
    if (glm::cross(mesh[i + 1].position - mesh[i].position, mesh[i + 2].position - mesh[i].position).y < 0.0f)
      std::swap(mesh[i + 1], mesh[i + 2]);
  return mesh;
}

Mesh SparkleMesh() {
  // A small bright diamond.
  Mesh mesh;
  const Vec4 glow = Rgb(255, 240, 170, 1.0f);
  const Vec3 tips[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (int x : {0, 1})
    for (int y : {2, 3})
      for (int z : {4, 5}) {
        const Vec3 a = tips[x], b = tips[y], c = tips[z];
        if (glm::dot(glm::cross(b - a, c - a), a + b + c) >= 0.0f) AddTriangle(mesh, a, b, c, glow);
        else AddTriangle(mesh, a, c, b, glow);
      }
  return mesh;
}

}  // namespace

Mesh BuildMesh(MeshId id) {
  switch (id) {
    case MeshId::Track: return TrackMesh();
    case MeshId::Ground: return GroundMesh();
    case MeshId::GroundCell: return GroundCellMesh();
    case MeshId::Tunnel: return TunnelMesh();
    case MeshId::Pillar: return PillarMesh();
    case MeshId::LowWall: return LowWallMesh();
    case MeshId::Lintel: return LintelMesh();
    case MeshId::Coin: return CoinMesh();
    case MeshId::Ankh: return AnkhMesh();
    case MeshId::Scarab: return ScarabMesh();
    case MeshId::Shadow: return ShadowMesh();
    case MeshId::Sparkle: return SparkleMesh();
    default: break;
  }
  if (id < MeshId::Limb) return SceneryMesh(id);
  return PartMesh(id);
}

}  // namespace render
