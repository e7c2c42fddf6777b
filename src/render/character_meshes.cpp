// character_meshes.cpp: the cast's part meshes. Limbs are of unit size, hanging from their
// pivot, and scaled by the figure; the rest are in figure units around their pivots (the hips
// for torso and skirts, the neck for heads and headwear). White parts take the look's tint;
// hair and headwear carry their own colours.
// Depends on: model_meshes.h, mesh_builder.h, glm.
#include <glm/gtc/matrix_transform.hpp>

#include "render/model_meshes.h"

namespace render {
namespace {

using engine::Mat4;
using engine::Vec3;
using engine::Vec4;

// Builds the cast's body parts, hair and headwear out of a few primitive solids, one fresh mesh
// per request. PartMesh turns a part's id into a call of one builder, with a flag where two ids
// share one. The builders add frustums, spheres and boxes to a local mesh and return it by value,
// so they share nothing but the constant colours. Shapes that must be flattened or turned are
// first built in a mesh of their own, then appended through a matrix.
const Vec4 kWhite(1.0f, 1.0f, 1.0f, 0.0f);
const Vec4 kBandA = Rgb(236, 226, 196), kBandB = Rgb(200, 188, 152);
const Vec4 kHair = Rgb(30, 24, 22);
const Vec4 kGold = Rgb(242, 190, 56, 0.15f), kBlue = Rgb(36, 70, 168);

Mat4 Squash(Vec3 scale) { return glm::scale(Mat4(1.0f), scale); }

Mesh Limb(bool banded) {
  Mesh mesh;
  if (!banded) {
    AddFrustum(mesh, Vec3(0, -1.0f, 0), 0.42f, 0.5f, 1.0f, 6, kWhite);
    return mesh;
  }
  // Five bands of 0.2 stack from -1.0 to 0, so the banded limb is as long as the plain one and the
  // same scaling fits both. A new band height needs a new count.
  for (int i = 0; i < 5; ++i) {
    const float y = -1.0f + 0.2f * static_cast<float>(i);
    // Odd bands get 0.03 more at the lower rim and so overhang the one beneath: band 0 ends at
    // radius 0.46, band 1 starts at 0.44 + 0.012 + 0.03 = 0.482 and narrows to 0.472.
    AddFrustum(mesh, Vec3(0, y, 0), 0.44f + 0.012f * static_cast<float>(i) + (i % 2 ? 0.03f : 0.0f),
               0.46f + 0.012f * static_cast<float>(i), 0.2f, 6, i % 2 ? kBandB : kBandA, 0.3f * static_cast<float>(i));
  }
  return mesh;
}

Mesh Torso(bool banded) {
  Mesh box;
  if (!banded) {
    AddFrustum(box, Vec3(0.0f), 0.29f, 0.39f, 0.6f, 4, kWhite, kQuarter);
  } else {
    // Four bands of 0.15 reach the plain torso's height of 0.6, and the last ends at radius 0.32 +
    // 0.075 = 0.395 against its 0.39, so either body fills nearly the same space.
    for (int i = 0; i < 4; ++i)
      AddFrustum(box, Vec3(0, 0.15f * static_cast<float>(i), 0), 0.30f + 0.025f * static_cast<float>(i),
                 0.32f + 0.025f * static_cast<float>(i), 0.15f, 4, i % 2 ? kBandB : kBandA,
                 kQuarter + (i % 2 ? 0.08f : -0.08f));
  }
  Mesh mesh;
  Append(mesh, box, Squash(Vec3(1.0f, 1.0f, 0.56f)));
  return mesh;
}

Mesh Head(bool banded) {
  Mesh mesh;
  // Centre and vertical radius are both 0.24, which puts the chin at the neck pivot, y = 0, and
  // the crown at 0.48. Hair and headwear have to fit round these numbers.
  AddSphere(mesh, Vec3(0, 0.24f, 0), Vec3(0.22f, 0.24f, 0.22f), 5, 8, banded ? kBandA : kWhite);
  if (banded) {
    AddFrustum(mesh, Vec3(0, 0.12f, 0), 0.225f, 0.23f, 0.05f, 8, kBandB);
    AddFrustum(mesh, Vec3(0, 0.34f, 0), 0.215f, 0.2f, 0.05f, 8, kBandB);
    for (float s : {-1.0f, 1.0f})
      AddBox(mesh, Vec3(s * 0.1f - 0.04f, 0.24f, 0.15f), Vec3(s * 0.1f + 0.04f, 0.28f, 0.22f), Rgb(255, 70, 40, 1.0f));
    return mesh;
  }
  for (float s : {-1.0f, 1.0f})
    AddBox(mesh, Vec3(s * 0.075f - 0.018f, 0.255f, 0.17f), Vec3(s * 0.075f + 0.018f, 0.295f, 0.203f), Rgb(24, 20, 20));
  return mesh;
}

Mesh Kilt(bool dress) {
  Mesh mesh;
  if (dress) {
    AddFrustum(mesh, Vec3(0, -0.64f, 0), 0.36f, 0.25f, 0.74f, 8, kWhite, 0.2f);
    AddFrustum(mesh, Vec3(0, 0.0f, 0), 0.26f, 0.26f, 0.08f, 8, Rgb(190, 190, 190), 0.2f);
  } else {
    AddFrustum(mesh, Vec3(0, -0.32f, 0), 0.3f, 0.25f, 0.36f, 8, kWhite, 0.2f);
    AddFrustum(mesh, Vec3(0, -0.02f, 0), 0.26f, 0.26f, 0.08f, 8, Rgb(170, 170, 170), 0.2f);
  }
  return mesh;
}

Mesh Collar() {
  Mesh ring, mesh;
  AddFrustum(ring, Vec3(0, -0.16f, 0), 0.36f, 0.17f, 0.18f, 10, kWhite);
  Append(mesh, ring, Squash(Vec3(1.0f, 1.0f, 0.72f)));
  return mesh;
}

Mesh Hair(bool longHair) {
  Mesh mesh;
  // Wider than the head's 0.22 but set back by 0.04: the front ends at z = 0.196, behind the
  // face's 0.22, while the back reaches -0.276 and covers the skull.
  AddSphere(mesh, Vec3(0, 0.28f, -0.04f), Vec3(0.236f, 0.22f, 0.236f), 4, 8, kHair);
  if (longHair) {
    AddBox(mesh, Vec3(-0.23f, -0.12f, -0.26f), Vec3(0.23f, 0.28f, -0.05f), kHair);
    AddBox(mesh, Vec3(-0.25f, 0.0f, -0.12f), Vec3(-0.17f, 0.26f, 0.1f), kHair);
    AddBox(mesh, Vec3(0.17f, 0.0f, -0.12f), Vec3(0.25f, 0.26f, 0.1f), kHair);
  }
  return mesh;
}

Mesh Nemes() {
  // The striped royal headcloth: a hood of gold and blue bands, lappets, and a tail behind.
  Mesh mesh;
  for (int i = 0; i < 6; ++i) {
    const float y = 0.02f + 0.07f * static_cast<float>(i);
    // A band's upper radius, 0.325 - 0.015i, is the next one's lower radius, so the hood is one
    // unbroken cone. Its axis lies 0.12 behind the head's, which lets the face come through the
    // front.
    AddFrustum(mesh, Vec3(0, y, -0.12f), 0.34f - 0.015f * static_cast<float>(i),
               0.325f - 0.015f * static_cast<float>(i), 0.07f, 8, i % 2 ? kBlue : kGold, 0.39f);
  }
  // Closes the hood: the last band ends at y = 0.44 with radius 0.25, the same as this dome's
  // half-width.
  AddSphere(mesh, Vec3(0, 0.43f, -0.08f), Vec3(0.25f, 0.12f, 0.27f), 3, 8, kGold);
  for (int i = 0; i < 4; ++i) {
    const float y = -0.2f + 0.08f * static_cast<float>(i);
    const Vec4 c = i % 2 ? kBlue : kGold;
    AddBox(mesh, Vec3(-0.1f, y, -0.4f), Vec3(0.1f, y + 0.08f, -0.3f), c);
    for (float s : {-1.0f, 1.0f})
      AddBox(mesh, Vec3(s * 0.22f - 0.06f, y - 0.05f, 0.0f), Vec3(s * 0.22f + 0.06f, y + 0.03f, 0.08f), c);
  }
  AddBox(mesh, Vec3(-0.02f, 0.36f, 0.15f), Vec3(0.02f, 0.44f, 0.24f), kGold);  // the cobra at the brow
  return mesh;
}

Mesh RedCrown() {
  Mesh mesh;
  const Vec4 red = Rgb(200, 40, 36);
  AddFrustum(mesh, Vec3(0, 0.3f, -0.02f), 0.25f, 0.24f, 0.26f, 10, red);
  AddBox(mesh, Vec3(-0.12f, 0.3f, -0.3f), Vec3(0.12f, 0.9f, -0.16f), red);
  AddBox(mesh, Vec3(-0.025f, 0.5f, 0.0f), Vec3(0.025f, 0.74f, 0.2f), kGold);  // the curl
  return mesh;
}

Mesh WhiteCrown() {
  Mesh mesh;
  const Vec4 white = Rgb(244, 242, 228);
  AddFrustum(mesh, Vec3(0, 0.3f, 0), 0.245f, 0.11f, 0.48f, 10, white);
  AddSphere(mesh, Vec3(0, 0.8f, 0), Vec3(0.12f), 3, 8, white);
  AddBox(mesh, Vec3(-0.03f, 0.36f, 0.2f), Vec3(0.03f, 0.46f, 0.27f), kGold);
  return mesh;
}

Mesh Diadem() {
  // A gold band with a red sun disc between two horns.
  Mesh mesh, disc;
  AddFrustum(mesh, Vec3(0, 0.3f, 0), 0.24f, 0.235f, 0.09f, 10, kGold);
  AddFrustum(mesh, Vec3(0, 0.38f, -0.02f), 0.2f, 0.12f, 0.1f, 10, kGold);
  AddFrustum(disc, Vec3(0, -0.03f, 0), 0.15f, 0.15f, 0.06f, 12, Rgb(230, 60, 40, 0.3f));
  // The disc is built lying flat and centred on its own origin, so the quarter turn about x stands
  // it up to face along z before it is moved to y = 0.66.
  Append(mesh, disc, glm::rotate(glm::translate(Mat4(1.0f), Vec3(0, 0.66f, 0)), 1.5707963f, Vec3(1, 0, 0)));
  for (float s : {-1.0f, 1.0f}) {
    Mesh horn;
    AddBox(horn, Vec3(-0.025f, 0.0f, -0.025f), Vec3(0.025f, 0.28f, 0.025f), kGold);
    // The matrix rotates before it moves, so the horn turns about its foot. The sign of s leans
    // the two apart: for s = 1 the tip lands near x = 0.1 + 0.28 * sin(0.5) = 0.23.
    Append(mesh, horn, glm::rotate(glm::translate(Mat4(1.0f), Vec3(s * 0.1f, 0.46f, 0)), -s * 0.5f, Vec3(0, 0, 1)));
  }
  return mesh;
}

Mesh JackalHead() {
  // Black, with a long snout, tall pointed ears, gold eyes and a striped cloth behind.
  Mesh mesh;
  const Vec4 black = Rgb(40, 36, 44);
  AddSphere(mesh, Vec3(0, 0.24f, -0.02f), Vec3(0.2f, 0.21f, 0.22f), 4, 8, black);
  AddBox(mesh, Vec3(-0.075f, 0.12f, 0.1f), Vec3(0.075f, 0.26f, 0.44f), black);
  AddBox(mesh, Vec3(-0.03f, 0.2f, 0.42f), Vec3(0.03f, 0.25f, 0.46f), Rgb(16, 14, 16));
  for (float s : {-1.0f, 1.0f}) {
    AddFrustum(mesh, Vec3(s * 0.1f, 0.36f, -0.05f), 0.085f, 0.0f, 0.38f, 4, black, kQuarter);
    AddBox(mesh, Vec3(s * 0.08f - 0.03f, 0.27f, 0.15f), Vec3(s * 0.08f + 0.03f, 0.31f, 0.2f), Rgb(255, 200, 60, 0.9f));
  }
  for (int i = 0; i < 4; ++i) {
    const float y = -0.14f + 0.08f * static_cast<float>(i);
    AddBox(mesh, Vec3(-0.22f, y, -0.2f), Vec3(0.22f, y + 0.08f, -0.04f), i % 2 ? kBlue : kGold);
  }
  return mesh;
}

}  // namespace

Mesh PartMesh(MeshId id) {
  switch (id) {
    case MeshId::Limb: return Limb(false);
    case MeshId::BandedLimb: return Limb(true);
    case MeshId::Torso: return Torso(false);
    case MeshId::BandedTorso: return Torso(true);
    case MeshId::Head: return Head(false);
    case MeshId::BandedHead: return Head(true);
    case MeshId::Kilt: return Kilt(false);
    case MeshId::Dress: return Kilt(true);
    case MeshId::Collar: return Collar();
    case MeshId::ShortHair: return Hair(false);
    case MeshId::LongHair: return Hair(true);
    case MeshId::Nemes: return Nemes();
    case MeshId::RedCrown: return RedCrown();
    case MeshId::WhiteCrown: return WhiteCrown();
    case MeshId::Diadem: return Diadem();
    case MeshId::JackalHead: return JackalHead();
    // An id without a case gives an empty mesh and no error, so a new part of the cast needs its
    // line here to be seen.
    default: return {};
  }
}

}  // namespace render
