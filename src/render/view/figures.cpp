// figures.cpp: the looks of the cast and how their parts hang together.
// Depends on: figures.h, glm.
#include "render/view/figures.h"

#include <glm/gtc/matrix_transform.hpp>

namespace render {
namespace {

using engine::Mat4;
using engine::Vec3;
using engine::Vec4;

// Figure measures: the hips, the shoulders on the torso, the neck.
constexpr float kHipY = 0.74f, kHipX = 0.12f, kShoulderX = 0.33f, kShoulderY = 0.56f, kNeckY = 0.6f;

struct Look {
  Vec4 skin, chest, skirt, collar;
  MeshId head, hair, crown;  // MeshId::Count: none
  bool dress;
};

const Vec4 kWhite(1.0f), kLinen(0.95f, 0.93f, 0.87f, 1.0f);
// Colours as 0-255 triples, the way a palette is written down.
Vec4 C(int r, int g, int b) {
  return Vec4(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f);
}

Look LookOf(int who) {
  const Vec4 skin = C(198, 132, 86), skinGirl = C(208, 146, 98), gold = C(240, 188, 60);
  const MeshId none = MeshId::Count;
  switch (who) {
    case 0: return {skin, skin, kLinen, C(36, 170, 184), MeshId::Head, MeshId::ShortHair, none, false};
    case 1: return {skinGirl, kLinen, kLinen, C(36, 170, 184), MeshId::Head, MeshId::LongHair, none, true};
    case 2: return {skin, skin, gold, C(40, 84, 176), MeshId::Head, none, MeshId::Nemes, false};
    case 3: return {skin, C(196, 52, 40), kLinen, gold, MeshId::Head, MeshId::ShortHair, MeshId::RedCrown, false};
    case 4:
      return {skin, kLinen, C(70, 150, 90), C(70, 150, 90), MeshId::Head, MeshId::ShortHair, MeshId::WhiteCrown, false};
    case 5:
      return {skinGirl, C(128, 70, 176), C(128, 70, 176), gold, MeshId::Head, MeshId::LongHair, MeshId::Diadem, true};
    case 6:
      return {skinGirl, C(204, 66, 48), C(204, 66, 48), gold, MeshId::Head, MeshId::LongHair, MeshId::RedCrown, true};
    case 7:
      return {skinGirl,     C(86, 164, 226),  C(86, 164, 226),    kLinen,
              MeshId::Head, MeshId::LongHair, MeshId::WhiteCrown, true};
    case 8: return {C(52, 46, 54), C(52, 46, 54), gold, gold, MeshId::JackalHead, none, none, false};
    default: return {kWhite, kWhite, kWhite, kWhite, MeshId::BandedHead, none, none, false};
  }
}

Mat4 Turn(const Mat4& m, float angle, Vec3 axis) { return angle == 0.0f ? m : glm::rotate(m, angle, axis); }

}  // namespace

void BuildFigure(int who, const Pose& pose, std::vector<FigurePart>& out) {
  out.clear();
  const bool mummy = who == kMummyFigure;
  const Look look = LookOf(who);
  const Vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);

  Mat4 root = glm::translate(Mat4(1.0f), pose.offset);
  root = Turn(root, pose.yaw, y);
  root = Turn(root, -pose.lean, z);
  root = Turn(root, pose.pitch, x);
  if (pose.spin != 0.0f || pose.curl != 0.0f) {
    // About the middle of the tucked body: curled into a ball and turning over.
    const Vec3 middle(0.0f, 0.42f, 0.4f);
    root = glm::translate(glm::scale(glm::rotate(glm::translate(root, middle), pose.spin, x), Vec3(1.0f - pose.curl)),
                          -middle);
  }
  if (mummy) root = glm::scale(root, Vec3(1.06f));  // a head taller than the runner

  const Mat4 hips = glm::translate(root, Vec3(pose.hipSway, kHipY - pose.hipDrop, 0.0f));
  const Mat4 torso = Turn(Turn(hips, pose.torsoTwist, y), pose.torsoPitch, x);
  const Mat4 neck = Turn(glm::translate(torso, Vec3(0.0f, kNeckY, 0.0f)), pose.headPitch, x);
  const MeshId limb = mummy ? MeshId::BandedLimb : MeshId::Limb;

  // Legs hang from the hips, arms from the shoulders; a positive pitch swings them forward,
  // "out" raises them sideways away from the body.
  for (int side : {-1, 1}) {
    const float s = static_cast<float>(side);
    const float leg = side < 0 ? pose.legLeft : pose.legRight, legOut = side < 0 ? pose.legOutLeft : pose.legOutRight;
    Mat4 m = glm::translate(hips, Vec3(s * kHipX, 0.0f, 0.0f));
    m = Turn(Turn(m, s * legOut, z), -leg, x);
    out.push_back({limb, glm::scale(m, Vec3(0.2f, 0.76f, 0.22f)), look.skin});
    const float arm = side < 0 ? pose.armLeft : pose.armRight, armOut = side < 0 ? pose.armOutLeft : pose.armOutRight;
    Mat4 a = glm::translate(torso, Vec3(s * kShoulderX, kShoulderY, 0.0f));
    a = Turn(Turn(a, s * armOut, z), -arm, x);
    out.push_back({limb, glm::scale(a, Vec3(0.14f, 0.62f, 0.15f)), look.skin});
  }
  out.push_back({mummy ? MeshId::BandedTorso : MeshId::Torso, torso, look.chest});
  out.push_back({look.head, neck, mummy ? kWhite : look.skin});
  if (mummy) return;
  out.push_back({look.dress ? MeshId::Dress : MeshId::Kilt, hips, look.skirt});
  out.push_back({MeshId::Collar, glm::translate(torso, Vec3(0.0f, kNeckY, 0.0f)), look.collar});
  if (look.hair != MeshId::Count) out.push_back({look.hair, neck, kWhite});
  if (look.crown != MeshId::Count) out.push_back({look.crown, neck, kWhite});
}

}  // namespace render
