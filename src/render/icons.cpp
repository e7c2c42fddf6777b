// icons.cpp: the icon atlas of icons.h, shapes made of signed distances in a cell's own
// coordinates (-1..1, y up), covered with one pixel of smoothing; the cast's pictures after them.
// Depends on: icons.h, portraits.h, models.h (the number of looks).
#include "render/icons.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "render/models.h"
#include "render/portraits.h"

namespace render {
namespace {

using engine::Vec2;
using engine::Vec3;
using Sdf = std::function<float(Vec2)>;

// Paints the icons, from distance functions to RGBA pixels, and lays out the atlas that holds them
// with the dancers and portraits. A shape returns a distance that is negative inside; min joins
// shapes, and max with a negated one cuts a hole. An icon is a list of coats, blended one over
// another into a square of a caller's buffer. The atlas can be painted or handed over ahead of
// time: it waits in one shared slot until TakeIconAtlas moves it out, or is built on the spot when
// the slot is empty.
constexpr float kPi = 3.14159265f;

float Circle(Vec2 p, Vec2 c, float r) { return glm::length(p - c) - r; }
float Ring(Vec2 p, Vec2 c, float r, float halfWidth) { return std::abs(glm::length(p - c) - r) - halfWidth; }
// The rounding is taken out of half before it is added back, so the box keeps its outer size: at p
// = c + (half.x, 0) q.x is r and the result is r - r = 0.
float Box(Vec2 p, Vec2 c, Vec2 half, float r) {
  const Vec2 q = glm::abs(p - c) - half + Vec2(r);
  return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
float Segment(Vec2 p, Vec2 a, Vec2 b, float r) {
  const Vec2 pa = p - a, ba = b - a;
  // Clamping to the ends gives round caps. The ends must differ, or this divides zero by zero.
  const float h = std::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}
// Signed distance to a simple polygon.
float Polygon(Vec2 p, std::initializer_list<Vec2> points) {
  const Vec2* v = points.begin();
  const int n = static_cast<int>(points.size());
  // Distances stay squared until the end, so one square root serves the whole polygon. At least
  // one point is needed, as v[0] is read at once.
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (int i = 0, j = n - 1; i < n; j = i, ++i) {
    const Vec2 e = v[j] - v[i], w = p - v[i];
    const Vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    // An edge flips the sign when a sideways ray from p crosses it, so an odd count means inside,
    // whichever way round the points run. The test takes in an edge's lower end and leaves out its
    // upper one, so a corner where the outline passes through the ray is not counted twice.
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}
Vec2 Rotate(Vec2 p, float angle) {
  // Turns the point back by the angle, so the direction at that angle lands on +x: with a quarter
  // turn (0, 1) becomes (1, 0).
  const float c = std::cos(angle), s = std::sin(angle);
  return Vec2(c * p.x + s * p.y, -s * p.x + c * p.y);
}
// The part of an annulus within `half` radians of `direction` (radians).
float Arc(Vec2 p, Vec2 c, float r, float halfWidth, float direction, float half) {
  const Vec2 q = Rotate(p - c, direction);
  const float angle = std::abs(std::atan2(q.y, q.x));
  if (angle <= half) return Ring(p, c, r, halfWidth);
  const Vec2 end1 = c + r * Vec2(std::cos(direction + half), std::sin(direction + half));
  const Vec2 end2 = c + r * Vec2(std::cos(direction - half), std::sin(direction - half));
  return std::min(glm::length(p - end1), glm::length(p - end2)) - halfWidth;
}

// A square of an RGBA image an icon is painted into, at any size: the atlas's cell, or an app
// icon's coin.
class Cell {
 public:
  explicit Cell(const PictureTarget& target) : target_(target) {}
  // Paints `shape` in `colour` over what the cell holds.
  void Paint(const Sdf& shape, Vec3 colour, float alpha = 1.0f) {
    const float half = static_cast<float>(target_.size) * 0.5f;
    for (int y = 0; y < target_.size; ++y)
      for (int x = 0; x < target_.size; ++x) {
        // Samples at the pixel's centre: with size 64 the first is (0.5 - 32) / 32 = -0.984. The
        // first row is the bottom, as y grows upward.
        const Vec2 p((static_cast<float>(x) + 0.5f - half) / half, (static_cast<float>(y) + 0.5f - half) / half);
        // The distance times half is in pixels, which keeps the soft edge one pixel wide at any
        // size: on the outline cover is 0.5, half a pixel inside it is 1, half a pixel outside 0.
        const float cover = std::clamp(0.5f - shape(p) * half, 0.0f, 1.0f) * alpha;
        if (cover <= 0.0f) continue;
        std::uint8_t* px =
            &target_.rgba[(static_cast<std::size_t>(target_.y0 + y) * target_.stride + target_.x0 + x) * 4];
        // Colour is stored multiplied by its alpha: white at cover 0.5 over an empty pixel gives
        // 128 in the colours and 128 in alpha. Whatever blends these pixels must not multiply by
        // alpha again.
        for (int k = 0; k < 3; ++k)
          px[k] = static_cast<std::uint8_t>(std::lround(colour[k] * 255.0f * cover + px[k] * (1.0f - cover)));
        px[3] = static_cast<std::uint8_t>(std::lround(255.0f * cover + px[3] * (1.0f - cover)));
      }
  }

 private:
  // Points into the caller's pixels, which must neither move nor be freed while the cell paints.
  PictureTarget target_;
};

const Vec3 kWhite(1.0f);
const Vec3 kGold(1.0f, 0.80f, 0.25f), kDeepGold(0.62f, 0.40f, 0.08f), kPaleGold(1.0f, 0.90f, 0.50f);
const Vec3 kCyan(0.25f, 0.78f, 0.82f), kCyanRim(0.05f, 0.22f, 0.30f), kSteel(0.82f, 0.84f, 0.88f);
const Vec3 kSand(0.96f, 0.80f, 0.48f), kShadedSand(0.76f, 0.55f, 0.28f), kSunRays(1.0f, 0.68f, 0.22f);

// The icons' shapes, in the cell's coordinates.
float AnkhShape(Vec2 p) {
  const float loop = Ring(Vec2(p.x * 1.15f, p.y), Vec2(0.0f, 0.45f), 0.27f, 0.1f);
  const float bar = Segment(p, Vec2(-0.5f, 0.06f), Vec2(0.5f, 0.06f), 0.1f);
  const float stem = Polygon(p, {Vec2(-0.09f, 0.12f), Vec2(-0.2f, -0.85f), Vec2(0.2f, -0.85f), Vec2(0.09f, 0.12f)});
  return std::min({loop, bar, stem});
}
float Gear(Vec2 p) {
  float d = Circle(p, Vec2(0.0f), 0.56f);
  for (int i = 0; i < 8; ++i)
    d = std::min(d, Box(Rotate(p, static_cast<float>(i) * kPi / 4.0f), Vec2(0.0f, 0.68f), Vec2(0.13f, 0.17f), 0.04f));
  return std::max(d, -Circle(p, Vec2(0.0f), 0.24f));
}
// An arrow's head pointing left (`s` 1) or right (-1); up (-1) or down (1).
float SidewaysChevron(Vec2 p, float s) {
  return std::min(Segment(p, Vec2(0.25f * s, 0.6f), Vec2(-0.3f * s, 0.0f), 0.15f),
                  Segment(p, Vec2(-0.3f * s, 0.0f), Vec2(0.25f * s, -0.6f), 0.15f));
}
float UprightChevron(Vec2 p, float s) {
  return std::min(Segment(p, Vec2(-0.6f, 0.25f * s), Vec2(0.0f, -0.3f * s), 0.15f),
                  Segment(p, Vec2(0.0f, -0.3f * s), Vec2(0.6f, 0.25f * s), 0.15f));
}
float Shackle(Vec2 p) {
  // The posts run from 0.26 to 0.46 off the axis, the same as the ring's 0.36 plus or minus 0.1,
  // so the two parts meet at y = 0.15. Their feet at -0.15 end behind the lock's body, whose top
  // is at 0.1.
  return p.y > 0.15f ? Ring(p, Vec2(0.0f, 0.15f), 0.36f, 0.1f)
                     : std::min(Box(p, Vec2(-0.36f, 0.0f), Vec2(0.1f, 0.15f), 0.0f),
                                Box(p, Vec2(0.36f, 0.0f), Vec2(0.1f, 0.15f), 0.0f));
}
float Video(Vec2 p) {
  const float screen = Box(p, Vec2(-0.12f, 0.0f), Vec2(0.62f, 0.5f), 0.16f);
  const float lens = Polygon(p, {Vec2(0.42f, 0.0f), Vec2(0.9f, 0.42f), Vec2(0.9f, -0.42f)}) - 0.04f;
  const float play = Polygon(p, {Vec2(-0.32f, 0.26f), Vec2(-0.32f, -0.26f), Vec2(0.12f, 0.0f)}) - 0.02f;
  return std::max(std::min(screen, lens), -play);
}
float Figure(Vec2 p) {
  const float head = Circle(p, Vec2(0.0f, 0.5f), 0.27f);
  const float body =
      Polygon(p, {Vec2(-0.45f, -0.75f), Vec2(0.45f, -0.75f), Vec2(0.3f, 0.02f), Vec2(-0.3f, 0.02f)}) - 0.12f;
  return std::min(head, body);
}
float Note(Vec2 p) {
  const float h1 = Circle(Vec2(p.x * 0.8f, p.y), Vec2(-0.3f, -0.52f), 0.2f);
  const float h2 = Circle(Vec2(p.x * 0.8f, p.y), Vec2(0.32f, -0.38f), 0.2f);
  const float s1 = Box(p, Vec2(-0.2f, 0.02f), Vec2(0.06f, 0.56f), 0.0f);
  const float s2 = Box(p, Vec2(0.58f, 0.16f), Vec2(0.06f, 0.56f), 0.0f);
  const float beam = Polygon(p, {Vec2(-0.26f, 0.58f), Vec2(-0.26f, 0.36f), Vec2(0.64f, 0.5f), Vec2(0.64f, 0.72f)});
  return std::min({h1, h2, s1, s2, beam});
}
float Home(Vec2 p) {
  const float roof = Polygon(p, {Vec2(-0.8f, 0.02f), Vec2(0.8f, 0.02f), Vec2(0.0f, 0.72f)}) - 0.04f;
  const float body = Box(p, Vec2(0.0f, -0.35f), Vec2(0.5f, 0.38f), 0.05f);
  const float door = Box(p, Vec2(0.0f, -0.5f), Vec2(0.14f, 0.25f), 0.04f);
  return std::max(std::min(roof, body), -door);
}
float Retry(Vec2 p) {
  const float arc = Arc(p, Vec2(0.0f), 0.52f, 0.12f, -0.5f * kPi, 0.78f * kPi);
  // Covers the arc's right-hand end, which lies at 0.28 pi, about (0.33, 0.40); the arc leaves
  // 0.44 pi open at the top.
  const float head = Polygon(p, {Vec2(0.1f, 0.86f), Vec2(0.1f, 0.18f), Vec2(0.52f, 0.52f)});
  return std::min(arc, head);
}
float Speaker(Vec2 p) {
  const float box = Box(p, Vec2(-0.5f, 0.0f), Vec2(0.16f, 0.24f), 0.04f);
  const float cone = Polygon(p, {Vec2(-0.42f, 0.24f), Vec2(0.02f, 0.6f), Vec2(0.02f, -0.6f), Vec2(-0.42f, -0.24f)});
  const float w1 = Arc(p, Vec2(0.0f), 0.4f, 0.07f, 0.0f, 0.7f);
  const float w2 = Arc(p, Vec2(0.0f), 0.68f, 0.07f, 0.0f, 0.75f);
  return std::min({box, cone, w1, w2});
}
// One of the lines between the pyramid's courses, from the bottom.
Sdf Course(int i) {
  const float y = -0.7f + 0.28f * static_cast<float>(i);
  // Half the pyramid's width at this height, from its half base of 0.92 and its height of 1.42:
  // for course 1, y = -0.42 and 0.92 * 1.14 / 1.42 = 0.74. A change to the pyramid's corners must
  // be made here too.
  const float hw = 0.92f * (0.72f - y) / 1.42f;
  return [y, hw](Vec2 p) { return Segment(p, Vec2(-hw, y), Vec2(hw, y), 0.012f); };
}
float SunRays(Vec2 p) {
  float d = 1e9f;
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) * kPi / 6.0f;
    const Vec2 dir(std::cos(a), std::sin(a));
    d = std::min(d, Segment(p, dir * 0.58f, dir * 0.86f, 0.05f));
  }
  return d;
}
// Dividing by the factor p was multiplied by makes the result a distance again; without it the
// smoothed edge would come out too narrow.
float Ankh(Vec2 p) { return AnkhShape(p * 1.05f) / 1.05f; }
float LockBody(Vec2 p) { return Box(p, Vec2(0.0f, -0.35f), Vec2(0.56f, 0.45f), 0.12f); }
// A shape grown by `width` all round: the dark outline painted under it.
Sdf Grown(Sdf shape, float width) {
  return [shape = std::move(shape), width](Vec2 p) { return shape(p) - width; };
}

// One coat of an icon: a shape painted in a colour over the coats before it.
struct Coat {
  Sdf shape;
  Vec3 colour;
  float alpha = 1.0f;
};

// Each icon's coats, bottom first, in the icons' order.
const std::vector<Coat> kCoats[] = {
    // Coin: a rim, the face, a ring, the ankh stamped on it and a glint.
    {{[](Vec2 p) { return Circle(p, Vec2(0.0f), 0.86f); }, kDeepGold},
     {[](Vec2 p) { return Circle(p, Vec2(0.0f), 0.74f); }, kGold},
     {[](Vec2 p) { return Ring(p, Vec2(0.0f), 0.58f, 0.035f); }, kDeepGold, 0.7f},
     {[](Vec2 p) { return AnkhShape(p * 2.3f) / 2.3f; }, kDeepGold},
     {[](Vec2 p) { return Arc(p, Vec2(0.0f), 0.66f, 0.045f, 0.75f * kPi, 0.45f); }, kPaleGold, 0.9f}},
    // Ankh, outlined, with a highlight down its stem.
    {{Grown(Ankh, 0.07f), kCyanRim},
     {Ankh, kCyan},
     {[](Vec2 p) { return Segment(p, Vec2(-0.03f, 0.0f), Vec2(-0.1f, -0.7f), 0.035f); }, Vec3(0.75f, 1.0f, 1.0f),
      0.7f}},
    // Play.
    {{[](Vec2 p) {
        return Polygon(p, {Vec2(-0.4f, 0.6f), Vec2(-0.4f, -0.6f), Vec2(0.6f, 0.0f)}) - 0.08f;
      },
      kWhite}},
    // Pause.
    {{[](Vec2 p) {
        return std::min(Box(p, Vec2(-0.3f, 0.0f), Vec2(0.15f, 0.62f), 0.08f),
                        Box(p, Vec2(0.3f, 0.0f), Vec2(0.15f, 0.62f), 0.08f));
      },
      kWhite}},
    // Gear.
    {{Gear, kWhite}},
    // Close.
    {{[](Vec2 p) {
        return std::min(Segment(p, Vec2(-0.52f), Vec2(0.52f), 0.13f),
                        Segment(p, Vec2(-0.52f, 0.52f), Vec2(0.52f, -0.52f), 0.13f));
      },
      kWhite}},
    // ArrowLeft, ArrowRight.
    {{[](Vec2 p) { return SidewaysChevron(p, 1.0f); }, kWhite}},
    {{[](Vec2 p) { return SidewaysChevron(p, -1.0f); }, kWhite}},
    // Lock: the shackle and the body, each outlined, and the keyhole.
    {{Grown(Shackle, 0.06f), Vec3(0.2f, 0.2f, 0.24f)},
     {Shackle, kSteel},
     {Grown(LockBody, 0.06f), Vec3(0.35f, 0.22f, 0.05f)},
     {LockBody, kGold},
     {[](Vec2 p) {
        return std::min(Circle(p, Vec2(0.0f, -0.25f), 0.12f), Box(p, Vec2(0.0f, -0.45f), Vec2(0.05f, 0.17f), 0.03f));
      },
      Vec3(0.3f, 0.18f, 0.05f)}},
    // Video.
    {{Video, kWhite}},
    // Check.
    {{[](Vec2 p) {
        return std::min(Segment(p, Vec2(-0.52f, 0.02f), Vec2(-0.15f, -0.38f), 0.15f),
                        Segment(p, Vec2(-0.15f, -0.38f), Vec2(0.55f, 0.45f), 0.15f));
      },
      kWhite}},
    // Figure, Note, Home, Retry, Speaker.
    {{Figure, kWhite}},
    {{Note, kWhite}},
    {{Home, kWhite}},
    {{Retry, kWhite}},
    {{Speaker, kWhite}},
    // Pyramid: its lit face, its shaded face, and the lines between its courses.
    {{[](Vec2 p) {
        return Polygon(p, {Vec2(-0.92f, -0.7f), Vec2(0.92f, -0.7f), Vec2(0.0f, 0.72f)});
      },
      kSand},
     {[](Vec2 p) {
        return Polygon(p, {Vec2(0.0f, -0.7f), Vec2(0.92f, -0.7f), Vec2(0.0f, 0.72f)});
      },
      kShadedSand},
     {Course(1), Vec3(0.55f, 0.38f, 0.18f), 0.6f},
     {Course(2), Vec3(0.55f, 0.38f, 0.18f), 0.6f},
     {Course(3), Vec3(0.55f, 0.38f, 0.18f), 0.6f},
     {Course(4), Vec3(0.55f, 0.38f, 0.18f), 0.6f}},
    // Sun: rays round a disc.
    {{SunRays, kSunRays}, {[](Vec2 p) { return Circle(p, Vec2(0.0f), 0.46f); }, Vec3(1.0f, 0.86f, 0.38f)}},
    // Fingertip: where a finger presses, a disc and a ring around it.
    {{[](Vec2 p) { return Ring(p, Vec2(0.0f), 0.7f, 0.07f); }, kWhite, 0.55f},
     {[](Vec2 p) { return Circle(p, Vec2(0.0f), 0.44f); }, kWhite}},
    // ArrowUp, ArrowDown.
    {{[](Vec2 p) { return UprightChevron(p, -1.0f); }, kWhite}},
    {{[](Vec2 p) { return UprightChevron(p, 1.0f); }, kWhite}},
};
// The check counts the lists but cannot see their order: a list must stand at its icon's value,
// since DrawIcon uses that as the index.
static_assert(sizeof(kCoats) / sizeof(kCoats[0]) == kIconCount, "a list of coats for every icon");

void DrawIcon(const PictureTarget& target, Icon icon) {
  Cell cell(target);
  // Order matters, as a later coat covers an earlier one. The table is filled during static
  // initialisation, so an icon drawn from another file's static initialiser might find it empty.
  for (const Coat& coat : kCoats[static_cast<int>(icon)]) cell.Paint(coat.shape, coat.colour, coat.alpha);
}

}  // namespace

// The atlas from the bottom: the icons' rows, the dances' rows of the same cells, then the
// portraits' rows of bigger ones, all as wide as the icons' rows.
constexpr int kIconRows = (kIconCount + IconAtlas::kColumns - 1) / IconAtlas::kColumns;
constexpr int kDanceRows = (kDancePictureCount + IconAtlas::kColumns - 1) / IconAtlas::kColumns;
// Rounded down, so a row of portraits cannot pass the atlas's right edge.
constexpr int kPortraitColumns = IconAtlas::kColumns * IconAtlas::kCell / IconAtlas::kPortraitCell;
constexpr int kPortraitRows = (kLookCount + kPortraitColumns - 1) / kPortraitColumns;

IconAtlas::Cell IconAtlas::IconCell(Icon icon) {
  const int index = static_cast<int>(icon);
  return {(index % kColumns) * kCell, (index / kColumns) * kCell, kCell};
}

IconAtlas::Cell IconAtlas::DanceCell(int dance) {
  // An index out of range gives the nearest valid picture rather than a cell of a neighbouring
  // section.
  const int index = std::clamp(dance, 0, kDancePictureCount - 1);
  return {(index % kColumns) * kCell, (kIconRows + index / kColumns) * kCell, kCell};
}

IconAtlas::Cell IconAtlas::PortraitCell(int look) {
  const int index = std::clamp(look, 0, kLookCount - 1);
  return {(index % kPortraitColumns) * kPortraitCell,
          (kIconRows + kDanceRows) * kCell + (index / kPortraitColumns) * kPortraitCell, kPortraitCell};
}

engine::Vec2 IconAtlas::uv0(const Cell& cell) const {
  // Half a pixel in from the cell's corner, at the centre of its first pixel, so that linear
  // filtering does not mix in the neighbouring cell.
  return Vec2((static_cast<float>(cell.x) + 0.5f) / static_cast<float>(width),
              (static_cast<float>(cell.y) + 0.5f) / static_cast<float>(height));
}

engine::Vec2 IconAtlas::uv1(const Cell& cell) const {
  // Ends at the centre of the last pixel: a cell of 64 at x = 0 spans 0.5 to 63.5 pixels.
  return uv0(cell) + Vec2((static_cast<float>(cell.size) - 1.0f) / static_cast<float>(width),
                          (static_cast<float>(cell.size) - 1.0f) / static_cast<float>(height));
}

namespace {
IconAtlas EmptyAtlas() {
  // Sizes only, no pixels. Building and keeping both start from it, so bytes handed over are
  // measured against the same layout.
  IconAtlas atlas;
  atlas.width = IconAtlas::kColumns * IconAtlas::kCell;
  atlas.height = (kIconRows + kDanceRows) * IconAtlas::kCell + kPortraitRows * IconAtlas::kPortraitCell;
  return atlas;
}
}  // namespace

IconAtlas BuildIconAtlas() {
  IconAtlas atlas = EmptyAtlas();
  // Must have its full size before the first target is made, as targets point into this buffer.
  // Zero is fully transparent.
  atlas.rgba.assign(static_cast<std::size_t>(atlas.width) * atlas.height * 4, 0);
  const auto target = [&atlas](const IconAtlas::Cell& cell) {
    return PictureTarget{atlas.rgba.data(), atlas.width, cell.x, cell.y, cell.size};
  };
  for (int i = 0; i < kIconCount; ++i)
    DrawIcon(target(IconAtlas::IconCell(static_cast<Icon>(i))), static_cast<Icon>(i));
  for (int dance = 0; dance < kDancePictureCount; ++dance) PaintDancer(dance, target(IconAtlas::DanceCell(dance)));
  for (int look = 0; look < kLookCount; ++look) PaintPortrait(look, target(IconAtlas::PortraitCell(look)));
  return atlas;
}

std::vector<std::uint8_t> PaintIcon(Icon icon, int size) {
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4, 0);
  DrawIcon(PictureTarget{rgba.data(), size, 0, 0, size}, icon);
  return rgba;
}

namespace {
std::optional<IconAtlas>& PaintedAhead() {
  // Made on the first call, so it is ready even when that comes during start-up.
  static std::optional<IconAtlas> atlas;
  return atlas;
}
}  // namespace

// Replaces an atlas already waiting. The reference is good until the slot is filled again or
// emptied by TakeIconAtlas.
const IconAtlas& PaintIconAtlasAhead() { return PaintedAhead().emplace(BuildIconAtlas()); }

bool KeepIconAtlasAhead(std::vector<std::uint8_t> rgba) {
  IconAtlas atlas = EmptyAtlas();
  // Bytes of the wrong length are refused and the slot keeps what it had, so TakeIconAtlas can
  // still fall back on building.
  if (rgba.size() != static_cast<std::size_t>(atlas.width) * atlas.height * 4) return false;
  atlas.rgba = std::move(rgba);
  PaintedAhead() = std::move(atlas);
  return true;
}

IconAtlas TakeIconAtlas() {
  std::optional<IconAtlas>& ahead = PaintedAhead();
  if (!ahead) return BuildIconAtlas();
  IconAtlas atlas = std::move(*ahead);
  // A moved-from atlas still counts as present, so without this a second call would return one
  // stripped of its pixels instead of building afresh.
  ahead.reset();
  return atlas;
}

}  // namespace render
