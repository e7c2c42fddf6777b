// scenery_meshes.cpp: the meshes of the desert and its monuments. Each stands on its origin
// (y = 0 is the ground it stands on) and faces +z.
// Depends on: model_meshes.h, mesh_builder.h, glm.
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "render/model_meshes.h"

namespace render {
namespace {

using engine::Mat4;
using engine::Vec3;
using engine::Vec4;


Mat4 Place(Vec3 at, float yaw = 0.0f, Vec3 scale = Vec3(1.0f), float tilt = 0.0f) {
  Mat4 m = glm::translate(Mat4(1.0f), at);
  m = glm::rotate(m, yaw, Vec3(0, 1, 0));
  m = glm::rotate(m, tilt, Vec3(1, 0, 0));
  return glm::scale(m, scale);
}

Mesh Dune() {
  Mesh mesh;
  AddSphere(mesh, Vec3(0, -0.9f, 0), Vec3(4.5f, 2.4f, 9.0f), 5, 10, Rgb(226, 172, 104));
  AddSphere(mesh, Vec3(2.0f, -0.8f, 5.0f), Vec3(3.0f, 1.6f, 5.0f), 4, 8, Rgb(216, 160, 96));
  return mesh;
}

Mesh DuneRange() {
  // Far-off ridges along z, lit warm on one side and shaded on the other.
  Mesh mesh;
  for (int i = -3; i <= 3; ++i) {
    const float z = static_cast<float>(i) * 70.0f;
    const float h = 18.0f + 10.0f * std::fabs(std::sin(static_cast<float>(i) * 1.7f));
    AddSphere(mesh, Vec3(static_cast<float>((i * 37) % 30), -4.0f, z), Vec3(40.0f, h, 55.0f), 5, 10,
              i % 2 ? Rgb(222, 164, 96) : Rgb(210, 150, 88));
  }
  return mesh;
}

Mesh BrokenColumn() {
  Mesh mesh;
  const Vec4 stone = Rgb(206, 172, 120), dark = Rgb(176, 140, 96);
  AddBox(mesh, Vec3(-0.8f, -0.5f, -0.8f), Vec3(0.8f, 0.3f, 0.8f), dark);
  AddFrustum(mesh, Vec3(0, 0.3f, 0), 0.55f, 0.5f, 2.2f, 8, stone);
  // The break: a leaning drum at the top, and a fallen one at the foot.
  Mesh drum;
  AddFrustum(drum, Vec3(0.0f), 0.5f, 0.48f, 0.7f, 8, stone);
  Append(mesh, drum, Place(Vec3(0.1f, 2.45f, 0.0f), 0.3f, Vec3(1.0f), 0.25f));
  Append(mesh, drum, Place(Vec3(1.3f, 0.45f, 0.6f), 0.8f, Vec3(1.0f), 1.5707963f));
  return mesh;
}

Mesh Obelisk() {
  Mesh mesh;
  const Vec4 stone = Rgb(222, 190, 142), gold = Rgb(250, 196, 60, 0.25f), base = Rgb(180, 140, 96);
  AddBox(mesh, Vec3(-1.0f, -0.5f, -1.0f), Vec3(1.0f, 0.5f, 1.0f), base);
  AddFrustum(mesh, Vec3(0, 0.5f, 0), 0.85f, 0.55f, 7.5f, 4, stone, kQuarter);
  AddFrustum(mesh, Vec3(0, 8.0f, 0), 0.55f, 0.0f, 0.9f, 4, gold, kQuarter);
  // A carved band near the top in red and blue.
  AddFrustum(mesh, Vec3(0, 6.6f, 0), 0.62f, 0.6f, 0.3f, 4, Rgb(180, 70, 50), kQuarter);
  AddFrustum(mesh, Vec3(0, 6.9f, 0), 0.6f, 0.59f, 0.2f, 4, Rgb(40, 110, 170), kQuarter);
  return mesh;
}

Mesh Palm() {
  Mesh mesh;
  const Vec4 bark = Rgb(132, 92, 56), barkDark = Rgb(108, 74, 46);
  // A trunk that leans and bows, in rings.
  Vec3 at(0.0f);
  for (int i = 0; i < 7; ++i) {
    Mesh ring;
    AddFrustum(ring, Vec3(0.0f), 0.32f - 0.02f * static_cast<float>(i), 0.28f - 0.02f * static_cast<float>(i), 0.9f, 6,
               i % 2 ? bark : barkDark);
    Append(mesh, ring, Place(at, 0.0f, Vec3(1.0f), 0.04f * static_cast<float>(i)));
    at += Vec3(0.0f, 0.88f * std::cos(0.04f * static_cast<float>(i)), 0.88f * std::sin(0.04f * static_cast<float>(i)));
  }
  // Fronds: long flat leaves drooping all round, two greens.
  for (int i = 0; i < 7; ++i) {
    Mesh leaf;
    AddBox(leaf, Vec3(-0.28f, -0.05f, 0.0f), Vec3(0.28f, 0.05f, 2.6f), i % 2 ? Rgb(64, 140, 58) : Rgb(88, 160, 64));
    AddBox(leaf, Vec3(-0.18f, -0.05f, 2.5f), Vec3(0.18f, 0.05f, 3.3f), Rgb(72, 134, 52));
    Append(mesh, leaf, Place(at, 6.2831853f * static_cast<float>(i) / 7.0f, Vec3(1.0f), 0.45f));
  }
  for (int i = 0; i < 3; ++i) {
    const float a = 2.1f * static_cast<float>(i);
    AddSphere(mesh, at + Vec3(std::sin(a) * 0.25f, -0.25f, std::cos(a) * 0.25f), Vec3(0.16f), 3, 5, Rgb(90, 60, 30));
  }
  return mesh;
}

Mesh TempleGate() {
  // A pylon: two sloping towers either side of a gate with its lintel.
  Mesh mesh;
  const Vec4 stone = Rgb(226, 190, 136), band = Rgb(40, 110, 170), red = Rgb(190, 80, 52);
  for (float sx : {-1.0f, 1.0f}) {
    Mesh tower;
    AddFrustum(tower, Vec3(0.0f), 3.6f, 2.6f, 9.0f, 4, stone, kQuarter);
    AddFrustum(tower, Vec3(0, 8.0f, 0), 2.74f, 2.72f, 0.5f, 4, band, kQuarter);
    AddFrustum(tower, Vec3(0, 9.0f, 0), 2.6f, 2.75f, 0.4f, 4, stone, kQuarter);
    Append(mesh, tower, Place(Vec3(sx * 5.2f, 0, 0), 0.0f, Vec3(1.0f, 1.0f, 0.5f)));
  }
  AddBox(mesh, Vec3(-2.4f, 0.0f, -0.8f), Vec3(-1.8f, 6.0f, 0.8f), stone);
  AddBox(mesh, Vec3(1.8f, 0.0f, -0.8f), Vec3(2.4f, 6.0f, 0.8f), stone);
  AddBox(mesh, Vec3(-2.8f, 6.0f, -1.0f), Vec3(2.8f, 7.2f, 1.0f), stone);
  AddBox(mesh, Vec3(-2.7f, 6.3f, -1.05f), Vec3(2.7f, 6.7f, 1.05f), red);
  AddSphere(mesh, Vec3(0, 6.85f, -1.0f), Vec3(0.45f, 0.3f, 0.12f), 3, 8, Rgb(250, 200, 60, 0.3f));
  return mesh;
}

Mesh TempleWall() {
  // A ruined wall piece 12 long, 3 high, its top broken into steps, with a painted frieze.
  Mesh mesh;
  const Vec4 stone = Rgb(214, 178, 126), dark = Rgb(186, 148, 100);
  AddBox(mesh, Vec3(-0.5f, -0.5f, -6.0f), Vec3(0.5f, 2.2f, 6.0f), stone);
  AddBox(mesh, Vec3(-0.55f, 1.6f, -6.0f), Vec3(0.55f, 1.9f, 3.0f), Rgb(48, 120, 160));
  AddBox(mesh, Vec3(-0.6f, 2.2f, -6.0f), Vec3(0.6f, 2.6f, 1.5f), dark);
  AddBox(mesh, Vec3(-0.5f, 2.6f, -6.0f), Vec3(0.5f, 3.4f, -2.0f), stone);
  AddBox(mesh, Vec3(-0.6f, -0.5f, 6.5f), Vec3(0.4f, 0.3f, 7.8f), dark);  // a fallen block
  return mesh;
}

Mesh Sphinx() {
  // Lying lion body, paws forward, a head in a striped headdress.
  Mesh mesh;
  const Vec4 stone = Rgb(220, 180, 120), stripe = Rgb(60, 110, 160);
  AddBox(mesh, Vec3(-1.2f, 0.0f, -3.0f), Vec3(1.2f, 1.6f, 1.2f), stone);
  AddBox(mesh, Vec3(-1.1f, 0.0f, 1.2f), Vec3(-0.4f, 0.5f, 3.2f), stone);
  AddBox(mesh, Vec3(0.4f, 0.0f, 1.2f), Vec3(1.1f, 0.5f, 3.2f), stone);
  AddBox(mesh, Vec3(-0.9f, 1.2f, 0.4f), Vec3(0.9f, 2.6f, 1.6f), stripe);
  AddBox(mesh, Vec3(-0.6f, 1.6f, 1.0f), Vec3(0.6f, 3.0f, 2.0f), stone);
  AddFrustum(mesh, Vec3(0, 2.8f, 1.4f), 0.8f, 0.5f, 0.6f, 4, stripe, kQuarter);
  AddBox(mesh, Vec3(-1.4f, -0.5f, -3.4f), Vec3(1.4f, 0.0f, 3.6f), Rgb(190, 150, 100));
  return mesh;
}

Mesh Pyramid() {
  // 80 wide and 50 high, its capstone of gold.
  Mesh mesh;
  AddFrustum(mesh, Vec3(0, -1.0f, 0), 57.0f, 2.8f, 47.0f, 4, Rgb(230, 186, 118), kQuarter);
  AddFrustum(mesh, Vec3(0, 46.0f, 0), 2.8f, 0.0f, 4.0f, 4, Rgb(250, 200, 70, 0.3f), kQuarter);
  return mesh;
}

}  // namespace

Mesh SceneryMesh(MeshId id) {
  switch (id) {
    case MeshId::SandDune: return Dune();
    case MeshId::DuneRange: return DuneRange();
    case MeshId::BrokenColumn: return BrokenColumn();
    case MeshId::Obelisk: return Obelisk();
    case MeshId::Palm: return Palm();
    case MeshId::TempleGate: return TempleGate();
    case MeshId::TempleWall: return TempleWall();
    case MeshId::Sphinx: return Sphinx();
    case MeshId::Pyramid: return Pyramid();
    default: return {};
  }
}

}  // namespace render
