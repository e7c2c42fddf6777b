// scenery_meshes.cpp: the meshes of the desert and its monuments. Each stands on its origin
// (y = 0 is the ground it stands on) and faces +z.
// Depends on: model_meshes.h, mesh_builder.h, glm.
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "render/model_meshes.h"
#include "render/view/occluders.h"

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

// A temple gateway across the run's way, standing on the desert floor, the way's top 0.45 above:
// two posts beside the way and, from the opening's soffit 10 over the way up to 48, a carved and
// painted face that fills the sky over the lanes. Its carvings face -z, the runner coming: a
// winged sun disc on the lintel, registers of offering figures between columns of signs, a
// cavetto cornice at the top.
// A temple gateway's stone and paint. Signs are cut in the stone and painted, mostly blue and
// dark, here and there red or green.
struct GatewayPaint {
  Vec4 stone = Rgb(226, 190, 136), shade = Rgb(200, 162, 110), dark = Rgb(70, 44, 30);
  Vec4 blue = Rgb(40, 110, 170), red = Rgb(190, 80, 52), green = Rgb(60, 140, 100);
  Vec4 gold = Rgb(250, 200, 60, 0.3f), skin = Rgb(170, 84, 52), linen = Rgb(236, 228, 210);
  Vec4 ink = Rgb(60, 48, 40);
};

// A column of signs from y0 up to y1 at x, on a face at z.
void SignColumn(Mesh& mesh, const GatewayPaint& paint, float x, float y0, float y1, float z, unsigned seed) {
  const Vec4 signs[] = {paint.blue, paint.ink, paint.blue, paint.red, paint.ink, paint.green, paint.blue};
  for (float y = y0; y + 0.4f <= y1; y += 0.6f, ++seed) {
    if (seed % 5 == 4) continue;  // a gap between words
    const float w = 0.1f + 0.06f * static_cast<float>(seed % 3), h = 0.2f + 0.08f * static_cast<float>(seed % 2);
    AddBox(mesh, Vec3(x - w, y, z - 0.03f), Vec3(x + w, y + h, z), signs[seed % 7]);
  }
}

// A figure 2.6 tall standing at (x, y) on a face at z, bearing an offering.
void OfferingFigure(Mesh& mesh, const GatewayPaint& p, float x, float y, float z, float facing) {
  AddBox(mesh, Vec3(x - 0.22f, y, z - 0.05f), Vec3(x + 0.22f, y + 1.0f, z), p.skin);           // legs
  AddBox(mesh, Vec3(x - 0.34f, y + 0.8f, z - 0.07f), Vec3(x + 0.34f, y + 1.4f, z), p.linen);   // kilt
  AddBox(mesh, Vec3(x - 0.3f, y + 1.4f, z - 0.05f), Vec3(x + 0.3f, y + 2.1f, z), p.skin);      // body
  AddBox(mesh, Vec3(x - 0.36f, y + 1.85f, z - 0.08f), Vec3(x + 0.36f, y + 2.02f, z), p.gold);  // collar
  AddBox(mesh, Vec3(x - 0.2f, y + 2.1f, z - 0.05f), Vec3(x + 0.2f, y + 2.5f, z), p.skin);      // head
  AddBox(mesh, Vec3(x - 0.28f, y + 2.25f, z - 0.07f), Vec3(x + 0.28f, y + 2.62f, z), p.blue);  // headdress
  const float hand = x + facing * 0.55f;
  AddBox(mesh, Vec3(hand - 0.22f, y + 1.6f, z - 0.06f), Vec3(hand + 0.22f, y + 1.9f, z), p.gold);  // offering
}

// The lintel over the opening's soffit, on the face at `front`: its bands and the winged sun disc.
void WingedLintel(Mesh& mesh, const GatewayPaint& p, float soffit, float front) {
  AddBox(mesh, Vec3(-5.4f, soffit + 0.15f, front - 0.2f), Vec3(5.4f, soffit + 3.0f, front), p.stone);
  AddBox(mesh, Vec3(-5.42f, soffit + 2.55f, front - 0.24f), Vec3(5.42f, soffit + 2.85f, front), p.blue);
  AddBox(mesh, Vec3(-5.42f, soffit + 0.3f, front - 0.24f), Vec3(5.42f, soffit + 0.5f, front), p.red);
  const float sunY = soffit + 1.5f, sunZ = front - 0.2f;
  Mesh disc;
  AddFrustum(disc, Vec3(0.0f), 0.75f, 0.75f, 0.08f, 14, p.gold);
  Append(mesh, disc, glm::rotate(glm::translate(Mat4(1.0f), Vec3(0.0f, sunY, sunZ)), -1.5707963f, Vec3(1, 0, 0)));
  for (float sx : {-1.0f, 1.0f})
    for (int row = 0; row < 3; ++row) {
      // Feathers in three rows, the lower ones shorter, spreading from the disc.
      const float y0 = sunY + 0.35f - 0.32f * static_cast<float>(row), reach = 4.4f - 0.9f * static_cast<float>(row);
      const float a = sx * 0.8f, b = sx * (0.8f + reach);
      AddBox(mesh, Vec3(std::min(a, b), y0 - 0.26f, sunZ - 0.03f), Vec3(std::max(a, b), y0, sunZ),
             row == 0 ? p.blue : (row == 1 ? p.red : p.green));
    }
}

Mesh Gateway() {
  Mesh mesh;
  const GatewayPaint p;
  const float wayTop = 0.45f, soffit = wayTop + 10.0f, inner = 4.7f, outer = 6.6f, faceTop = GatewayShape::kFaceTop;
  const float front = -0.75f;  // the carved face's plane; what is painted on it stands a little proud

  // The posts, on plinths, each with columns of signs down its face.
  for (float sx : {-1.0f, 1.0f}) {
    const float a = sx * inner, b = sx * outer, lo = std::min(a, b), hi = std::max(a, b);
    AddBox(mesh, Vec3(lo, -0.3f, -0.95f), Vec3(hi, soffit, 0.95f), p.stone);
    AddBox(mesh, Vec3(lo - 0.15f, -0.3f, -1.1f), Vec3(hi + 0.15f, 1.3f, 1.1f), p.shade);
    SignColumn(mesh, p, sx * 5.2f, 1.8f, soffit - 0.8f, -0.95f, 3U);
    SignColumn(mesh, p, sx * 6.1f, 1.8f, soffit - 0.8f, -0.95f, 7U);
  }
  // The face over the opening, the opening's dark soffit, and its rounded edges.
  AddBox(mesh, Vec3(-outer, soffit, front), Vec3(outer, faceTop, 0.75f), p.stone);
  AddBox(mesh, Vec3(-inner, soffit - 0.01f, front - 0.02f), Vec3(inner, soffit + 0.15f, 0.77f), p.dark);
  for (float sx : {-1.0f, 1.0f})
    AddBox(mesh, Vec3(sx * outer - 0.12f, -0.3f, -1.0f), Vec3(sx * outer + 0.12f, faceTop, 1.0f), p.shade);
  WingedLintel(mesh, p, soffit, front);
  // Registers of offering figures between columns of signs, up the whole face, each under a
  // painted band.
  for (int r = 0; r < 8; ++r) {
    const float y = soffit + 3.6f + 4.0f * static_cast<float>(r);
    if (y + 3.4f > faceTop) break;
    AddBox(mesh, Vec3(-6.3f, y + 3.1f, front - 0.04f), Vec3(6.3f, y + 3.3f, front), r % 2 ? p.red : p.blue);
    AddBox(mesh, Vec3(-6.3f, y - 0.2f, front - 0.03f), Vec3(6.3f, y - 0.05f, front), Rgb(40, 34, 30));
    OfferingFigure(mesh, p, -4.6f, y, front, 1.0f);
    OfferingFigure(mesh, p, -1.5f, y, front, -1.0f);
    OfferingFigure(mesh, p, 1.5f, y, front, 1.0f);
    OfferingFigure(mesh, p, 4.6f, y, front, -1.0f);
    const unsigned seed = static_cast<unsigned>(r) * 5U;
    SignColumn(mesh, p, -3.05f, y + 0.1f, y + 2.9f, front, seed);
    SignColumn(mesh, p, 0.0f, y + 0.1f, y + 2.9f, front, seed + 2U);
    SignColumn(mesh, p, 3.05f, y + 0.1f, y + 2.9f, front, seed + 4U);
  }
  // The cavetto cornice: a flared lip painted in upright leaves, and the roof slab over it.
  AddBox(mesh, Vec3(-7.0f, faceTop, -1.05f), Vec3(7.0f, faceTop + 1.3f, 1.05f), p.stone);
  int leaf = 0;
  for (float x = -6.8f; x < 6.8f; x += 0.5f, ++leaf)
    AddBox(mesh, Vec3(x, faceTop + 0.15f, -1.09f), Vec3(x + 0.32f, faceTop + 1.15f, -1.05f),
           leaf % 3 == 0 ? p.blue : (leaf % 3 == 1 ? p.red : p.green));
  AddBox(mesh, Vec3(-7.1f, faceTop + 1.3f, -1.15f), Vec3(7.1f, faceTop + 1.8f, 1.15f), p.shade);
  // Laid out from the sand up; drawn, like every obstacle, from where the course puts it, the
  // way's top.
  for (MeshVertex& v : mesh) v.position.y -= wayTop;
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
    case MeshId::Gateway: return Gateway();
    default: return {};
  }
}

}  // namespace render
