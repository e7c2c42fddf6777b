// hint_painter.cpp: the hint of hint_painter.h.
// Depends on: hint_painter.h.
#include "render/hint_painter.h"

#include <algorithm>
#include <cmath>

namespace render {

using engine::PixelRect;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// A first run's hint: a finger on a loop of the swipe it asks for, beside what the swipe does.
// The loop runs on unscaled time: press, slide, lift, rest; a sideways hint swipes one way,
// then the other.
void PaintHint(Brush& brush, const Look& look, const PixelRect& r, double now) {
  UiBatch& b = brush.batch;
  const float h = r.size().y;
  b.Shadow({r.min - Vec2(0.0f, 0.05f * h), r.max - Vec2(0.0f, 0.05f * h)}, 0.3f * h, 0.1f * h, Vec4(0, 0, 0, 0.35f));
  PlateStyle plate;
  plate.top = Vec4(0.12f, 0.08f, 0.04f, 0.62f);
  plate.bottom = Vec4(0.05f, 0.03f, 0.02f, 0.72f);
  plate.border = Vec4(0.95f, 0.75f, 0.30f, 0.9f);
  plate.radius = 0.3f * h;
  plate.borderWidth = std::max(1.5f, 0.025f * h);
  b.Plate(r, plate);

  constexpr double kLoop = kHintLoopSeconds;
  const double loops = std::floor(now / kLoop);
  const float f = static_cast<float>((now - loops * kLoop) / kLoop);
  const Vec2 centre(r.min.x + 0.6f * h, r.centre().y);
  const float reach = 0.3f * h;
  Vec2 way(0.0f, 1.0f);
  if (look.hint == HintMove::Sideways) way = Vec2(static_cast<long long>(loops) % 2 ? 1.0f : -1.0f, 0.0f);
  if (look.hint == HintMove::Down) way = Vec2(0.0f, -1.0f);
  const Vec2 from = centre - way * reach, to = centre + way * reach;

  // The swipe's track, and where it leads.
  const Vec2 across = look.hint == HintMove::Sideways ? Vec2(reach, 0.02f * h) : Vec2(0.02f * h, reach);
  PlateStyle track;
  track.top = track.bottom = Vec4(1.0f, 1.0f, 1.0f, 0.25f);
  track.radius = 0.02f * h;
  b.Plate(Around(centre, across * 2.0f), track);
  const Vec4 gold = Opaque(Vec3(1.0f, 0.80f, 0.30f));
  if (look.hint == HintMove::Sideways) {
    brush.IconAt(Icon::ArrowLeft, centre - Vec2(reach + 0.12f * h, 0.0f), 0.26f * h, gold);
    brush.IconAt(Icon::ArrowRight, centre + Vec2(reach + 0.12f * h, 0.0f), 0.26f * h, gold);
  } else {
    brush.IconAt(look.hint == HintMove::Up ? Icon::ArrowUp : Icon::ArrowDown, to + way * (0.12f * h), 0.26f * h, gold);
  }

  // The finger: pressed down, slid along eased, lifted, then a rest.
  float along = 0.0f, alpha = 0.0f, grow = 1.0f;
  if (f < 0.15f) {
    alpha = f / 0.15f;
    grow = 1.3f - 0.3f * alpha;
  } else if (f < 0.65f) {
    const float u = (f - 0.15f) / 0.5f;
    along = u * u * (3.0f - 2.0f * u);
    alpha = 1.0f;
  } else if (f < 0.8f) {
    along = 1.0f;
    alpha = 1.0f - (f - 0.65f) / 0.15f;
    grow = 1.0f + 0.2f * (1.0f - alpha);
  }
  if (alpha > 0.0f) {
    for (int k = 5; k >= 1; --k) {
      const float back = along - 0.07f * static_cast<float>(k);
      if (back <= 0.0f) continue;
      const float fade = alpha * (0.4f - 0.07f * static_cast<float>(k));
      brush.IconAt(Icon::Fingertip, glm::mix(from, to, back), 0.22f * h * (1.0f - 0.1f * static_cast<float>(k)),
                   Vec4(1.0f, 1.0f, 1.0f, fade));
    }
    brush.IconAt(Icon::Fingertip, glm::mix(from, to, along), 0.36f * h * grow, Vec4(1.0f, 1.0f, 1.0f, alpha));
  }

  // What to do, and what it is for.
  const float left = centre.x + reach + 0.3f * h, right = r.max.x - 0.2f * h;
  brush.Text(look.label, {Vec2(left, centre.y + 0.02f * h), Vec2(right, centre.y + 0.34f * h)}, 0.26f * h,
             {kGoldText, kDarkRim, 0.14f, true}, Align::Left);
  brush.Text(look.caption, {Vec2(left, centre.y - 0.32f * h), Vec2(right, centre.y - 0.04f * h)}, 0.2f * h,
             {Vec4(1.0f), kDarkRim, 0.12f, false}, Align::Left);
}

}  // namespace render
