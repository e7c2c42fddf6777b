#include "physics/geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace physics {
namespace {

constexpr float kTiny = 1e-12f;

Vec3 Axis(const Box& b, int i) {
  const Vec3 unit[3] = {engine::kRight, engine::kUp, engine::kForward};
  return b.rotation * unit[i];
}

// Closest point parameter of the segment a + t (b - a), t in [0, 1], to the box centred at
// the origin with half extents h (everything in box space). The squared distance is a
// quadratic between the points where a coordinate crosses a face plane; each piece is
// minimised exactly.
float ClosestOnSegmentToBox(Vec3 a, Vec3 d, Vec3 h) {
  std::array<float, 8> cuts{};
  int n = 0;
  cuts[n++] = 0.0f;
  cuts[n++] = 1.0f;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(d[i]) < kTiny) continue;
    for (float face : {-h[i], h[i]}) {
      const float t = (face - a[i]) / d[i];
      if (t > 0.0f && t < 1.0f) cuts[n++] = t;
    }
  }
  std::sort(cuts.begin(), cuts.begin() + n);
  float bestT = 0.0f;
  float best = std::numeric_limits<float>::infinity();
  auto value = [&](float t) {
    float sum = 0.0f;
    for (int i = 0; i < 3; ++i) {
      const float x = a[i] + t * d[i];
      const float out = x < -h[i] ? x + h[i] : (x > h[i] ? x - h[i] : 0.0f);
      sum += out * out;
    }
    return sum;
  };
  for (int k = 0; k + 1 < n; ++k) {
    const float t0 = cuts[k], t1 = cuts[k + 1];
    const float mid = 0.5f * (t0 + t1);
    // On this piece each coordinate is below, inside or above its slab: a fixed quadratic.
    float qa = 0.0f, qb = 0.0f;
    for (int i = 0; i < 3; ++i) {
      const float x = a[i] + mid * d[i];
      float offset;
      if (x < -h[i]) offset = a[i] + h[i];
      else if (x > h[i]) offset = a[i] - h[i];
      else continue;
      qa += d[i] * d[i];
      qb += 2.0f * d[i] * offset;
    }
    float candidates[3] = {t0, t1, t0};
    if (qa > kTiny) candidates[2] = std::clamp(-qb / (2.0f * qa), t0, t1);
    for (float t : candidates) {
      const float v = value(t);
      if (v < best) {
        best = v;
        bestT = t;
      }
    }
  }
  return bestT;
}

// Depth and direction to push a segment of radius r out of a box it crosses: the box axis
// with the least overlap (all in box space).
Separation PushOutOfBox(Vec3 a, Vec3 b, float r, Vec3 h) {
  Separation s{std::numeric_limits<float>::infinity(), engine::kUp};
  const Vec3 unit[3] = {engine::kRight, engine::kUp, engine::kForward};
  for (int i = 0; i < 3; ++i) {
    const float lo = std::min(a[i], b[i]) - r;
    const float hi = std::max(a[i], b[i]) + r;
    const float outPlus = h[i] - lo;   // distance to move along +axis to clear the box
    const float outMinus = hi + h[i];  // along -axis
    if (outPlus < s.distance) s = {outPlus, unit[i]};
    if (outMinus < s.distance) s = {outMinus, -unit[i]};
  }
  s.distance = -s.distance;
  return s;
}

Separation RoundRound(const Round& x, const Round& y) {
  float s = 0.0f, t = 0.0f;
  ClosestSegmentSegment(x.a, x.b, y.a, y.b, s, t);
  const Vec3 px = x.a + s * (x.b - x.a);
  const Vec3 py = y.a + t * (y.b - y.a);
  const Vec3 diff = px - py;
  const float len = glm::length(diff);
  // Axes that cross: no direction to prefer, so push upwards.
  const Vec3 normal = len > 1e-7f ? diff / len : engine::kUp;
  return {len - x.radius - y.radius, normal};
}

Separation RoundBox(const Round& r, const Box& box) {
  const Quat inv = glm::inverse(box.rotation);
  const Vec3 a = inv * (r.a - box.center);
  const Vec3 b = inv * (r.b - box.center);
  const Vec3 d = b - a;
  const float t = ClosestOnSegmentToBox(a, d, box.half);
  const Vec3 p = a + t * d;
  const Vec3 q = glm::clamp(p, -box.half, box.half);
  const Vec3 diff = p - q;
  const float len = glm::length(diff);
  Separation s;
  if (len > 1e-7f) {
    s = {len - r.radius, diff / len};
  } else {
    s = PushOutOfBox(a, b, r.radius, box.half);
  }
  s.normal = box.rotation * s.normal;  // an unturned box keeps an axis normal exact
  return s;
}

// Separating axis test between two boxes; the least-overlap axis when they overlap.
Separation BoxBox(const Box& x, const Box& y) {
  Vec3 ax[3], ay[3];
  for (int i = 0; i < 3; ++i) {
    ax[i] = Axis(x, i);
    ay[i] = Axis(y, i);
  }
  const Vec3 between = x.center - y.center;
  Separation best{-std::numeric_limits<float>::infinity(), engine::kUp};
  auto test = [&](Vec3 axis) {
    const float len = glm::length(axis);
    if (len < 1e-6f) return;
    axis /= len;
    float rx = 0.0f, ry = 0.0f;
    for (int i = 0; i < 3; ++i) {
      rx += x.half[i] * std::fabs(glm::dot(ax[i], axis));
      ry += y.half[i] * std::fabs(glm::dot(ay[i], axis));
    }
    const float centre = glm::dot(between, axis);
    const float gap = std::fabs(centre) - rx - ry;
    if (gap > best.distance) best = {gap, centre >= 0.0f ? axis : -axis};
  };
  for (int i = 0; i < 3; ++i) test(ax[i]);
  for (int i = 0; i < 3; ++i) test(ay[i]);
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) test(glm::cross(ax[i], ay[j]));
  return best;
}

}  // namespace

Aabb Shape::Bounds() const {
  if (kind == Kind::Round) {
    const Vec3 r(round.radius);
    return {glm::min(round.a, round.b) - r, glm::max(round.a, round.b) + r};
  }
  Vec3 extent(0.0f);
  for (int i = 0; i < 3; ++i) extent += glm::abs(Axis(box, i)) * box.half[i];
  return {box.center - extent, box.center + extent};
}

Shape MakeRound(Round r) {
  Shape s;
  s.kind = Shape::Kind::Round;
  s.round = r;
  return s;
}

Shape MakeBox(Box b) {
  Shape s;
  s.kind = Shape::Kind::Box;
  s.box = b;
  return s;
}

Shape Translated(const Shape& s, Vec3 by) {
  Shape out = s;
  if (s.kind == Shape::Kind::Round) {
    out.round.a += by;
    out.round.b += by;
  } else {
    out.box.center += by;
  }
  return out;
}

Separation Separate(const Shape& a, const Shape& b) {
  using K = Shape::Kind;
  if (a.kind == K::Round && b.kind == K::Round) return RoundRound(a.round, b.round);
  if (a.kind == K::Round && b.kind == K::Box) return RoundBox(a.round, b.box);
  if (a.kind == K::Box && b.kind == K::Round) {
    Separation s = RoundBox(b.round, a.box);
    s.normal = -s.normal;
    return s;
  }
  return BoxBox(a.box, b.box);
}

// Strictly inside: a volume resting exactly on a floor does not pair with it.
bool Overlap(const Shape& a, const Shape& b) { return Separate(a, b).distance < 0.0f; }

std::optional<Hit> Sweep(const Shape& a, Vec3 delta, const Shape& b, float skin) {
  // The gap between a convex shape moving along a line and a fixed convex shape is a convex
  // function of the distance travelled. So once the gap stops shrinking it never shrinks again,
  // and a Newton step towards the skin never passes the first contact.
  float t = 0.0f;
  for (int iteration = 0; iteration < 32; ++iteration) {
    const Separation s = Separate(Translated(a, delta * t), b);
    const float rate = glm::dot(delta, s.normal);  // change of the gap per unit of fraction
    if (s.distance <= skin) {
      if (rate < 0.0f) return Hit{t, s.normal};
      return std::nullopt;  // touching, but moving along or away
    }
    if (rate >= 0.0f) return std::nullopt;
    t += (s.distance - skin) / -rate;
    if (t > 1.0f) return std::nullopt;
  }
  return Hit{t, Separate(Translated(a, delta * t), b).normal};
}

void ClosestSegmentSegment(Vec3 p1, Vec3 q1, Vec3 p2, Vec3 q2, float& s, float& t) {
  const Vec3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
  const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
  if (a <= kTiny && e <= kTiny) {
    s = t = 0.0f;
    return;
  }
  if (a <= kTiny) {
    s = 0.0f;
    t = std::clamp(f / e, 0.0f, 1.0f);
    return;
  }
  const float c = glm::dot(d1, r);
  if (e <= kTiny) {
    t = 0.0f;
    s = std::clamp(-c / a, 0.0f, 1.0f);
    return;
  }
  const float b = glm::dot(d1, d2);
  const float denom = a * e - b * b;
  s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
  t = (b * s + f) / e;
  if (t < 0.0f) {
    t = 0.0f;
    s = std::clamp(-c / a, 0.0f, 1.0f);
  } else if (t > 1.0f) {
    t = 1.0f;
    s = std::clamp((b - c) / a, 0.0f, 1.0f);
  }
}

}  // namespace physics
