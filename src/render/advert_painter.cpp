// advert_painter.cpp: the banner and advert of advert_painter.h.
// Depends on: advert_painter.h, engine/screen_layout.h (the banner's strip, the close control).
#include "render/advert_painter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/screen_layout.h"

namespace render {

using engine::PixelRect;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

void PaintBanner(Brush& brush) {
  UiBatch& b = brush.batch;
  const PixelRect strip = engine::BannerStrip(brush.fit);
  // Every measure below is a fraction of the strip's height, so the banner keeps its proportions
  // at any size.
  const float h = strip.size().y;
  PlateStyle style;
  style.top = Vec4(0.14f, 0.22f, 0.50f, 0.97f);
  style.bottom = Vec4(0.06f, 0.10f, 0.28f, 0.97f);
  style.border = Opaque(Vec3(0.92f, 0.70f, 0.26f));
  style.radius = 0.18f * h;
  // The border is never thinner than one pixel: a strip 20 high would give 0.8 and gets 1.
  style.borderWidth = std::max(1.0f, 0.04f * h);
  const PixelRect plate = Inset(strip, 0.04f * h);
  b.Plate(plate, style);
  brush.IconAt(Icon::Pyramid, Vec2(plate.min.x + 0.55f * h, strip.centre().y), 0.75f * h);
  // The box starts 1.05 heights in, past the pyramid, and stops 0.75 short of the right edge to
  // leave room for the tag. On a strip 100 high those are 105 and 75 pixels.
  brush.Text("Ankh Runner: new dances at the bazaar!",
             {Vec2(plate.min.x + 1.05f * h, strip.centre().y - 0.3f * h),
              Vec2(plate.max.x - 0.75f * h, strip.centre().y + 0.3f * h)},
             0.3f * h, {Vec4(1.0f), kDarkRim, 0.1f, false});
  // The little "AD" mark of a banner.
  const PixelRect tag = Around(Vec2(plate.max.x - 0.38f * h, plate.max.y - 0.24f * h), Vec2(0.46f * h, 0.26f * h));
  PlateStyle tagStyle;
  tagStyle.top = tagStyle.bottom = Vec4(0.95f, 0.78f, 0.3f, 1.0f);
  tagStyle.radius = 0.06f * h;
  b.Plate(tag, tagStyle);
  brush.Text("AD", Inset(tag, 0.03f * h), 0.2f * h, {kInk});
}

void PaintAdvert(Brush& brush, const engine::LocalAdService::FullScreenAdvert& advert) {
  UiBatch& b = brush.batch;
  const Vec2 screen = brush.fit.screen;
  // A desert evening behind the game's own advert.
  b.Flat({Vec2(0.0f), screen}, Vec4(0.92f, 0.52f, 0.24f, 1.0f), Vec4(0.08f, 0.12f, 0.36f, 1.0f));
  const Vec2 centre = screen * 0.5f;
  // y grows upwards here, so the sand fills the lowest 30 percent of the screen and the sky shows
  // above it.
  const float horizon = screen.y * 0.3f;
  brush.IconAt(Icon::Sun, Vec2(centre.x + brush.U(400.0f), horizon + brush.U(360.0f)), brush.U(300.0f));
  b.Flat({Vec2(0.0f), Vec2(screen.x, horizon)}, Vec4(0.80f, 0.58f, 0.30f, 1.0f), Vec4(0.95f, 0.76f, 0.45f, 1.0f));
  // The pyramids follow the sand in painting order because they reach below the horizon: this one
  // is centred 170 units above it with a size of 520. Painted earlier, its foot would be covered.
  brush.IconAt(Icon::Pyramid, Vec2(centre.x - brush.U(170.0f), horizon + brush.U(170.0f)), brush.U(520.0f));
  brush.IconAt(Icon::Pyramid, Vec2(centre.x + brush.U(260.0f), horizon + brush.U(90.0f)), brush.U(280.0f));
  brush.IconAt(Icon::Ankh, Vec2(centre.x, horizon - brush.U(150.0f)), brush.U(200.0f));

  const TextStyle title{kGoldText, Opaque(Vec3(0.28f, 0.14f, 0.04f)), 0.22f, true};
  const TextStyle white{Vec4(1.0f), kDarkRim, 0.16f, true};
  // On a wide screen the text column stops growing at 1080 units; on a narrower one it follows the
  // screen's width.
  const float w = std::min(screen.x, brush.U(1080.0f));
  // `y` is the middle of the line's box, which takes 90 percent of the column: 972 units at its
  // widest.
  const auto line = [&](float y, float height) {
    return PixelRect{Vec2(centre.x - w * 0.45f, y - height * 0.5f), Vec2(centre.x + w * 0.45f, y + height * 0.5f)};
  };
  // The title's box reaches 80 units below this height. The next one spans 110 to 190 below it and
  // the third 210 to 270, so the boxes stay apart; changing one height means checking its
  // neighbours.
  const float top = screen.y - brush.U(320.0f);
  brush.Text("ANKH RUNNER", line(top, brush.U(160.0f)), brush.U(130.0f), title);
  brush.Text(advert.rewarded ? "New dances at the bazaar!" : "Outrun the mummy. Beat your best!",
             line(top - brush.U(150.0f), brush.U(80.0f)), brush.U(60.0f), white);
  brush.Text(advert.rewarded ? "Nine heroes, sixteen dances, one endless temple."
                             : "Gold, ankh keys and a mummy on your heels.",
             line(top - brush.U(240.0f), brush.U(60.0f)), brush.U(40.0f), white);

  // The countdown on unscaled time, top left.
  const double left = std::max(0.0, engine::LocalAdService::kAdvertSeconds - advert.secondsShown);
  // Rounding up shows 5 for 4.2 seconds left and reaches 0 only when the time has run out. The
  // small subtraction keeps a rounding error from showing 3 when 2.0000001 seconds are left.
  const int seconds = static_cast<int>(std::ceil(left - 1e-6));
  std::string count;
  // Only a rewarded advert changes its words once it can be closed; the other keeps its count, and
  // `closable` shows just in the close control.
  if (advert.rewarded) {
    if (advert.closable) {
      count = "Reward earned";
    } else {
      count = "Reward in ";
      count += std::to_string(seconds);
    }
  } else {
    count = "Advert ";
    count += std::to_string(seconds);
  }
  const PixelRect pill{Vec2(brush.U(40.0f), screen.y - brush.U(170.0f)),
                       Vec2(brush.U(440.0f), screen.y - brush.U(60.0f))};
  PlateStyle pillStyle;
  pillStyle.top = pillStyle.bottom = Vec4(0.0f, 0.0f, 0.0f, 0.45f);
  // Half the height makes the ends round: the pill is 110 units high, so the radius is 55.
  pillStyle.radius = pill.size().y * 0.5f;
  b.Plate(pill, pillStyle);
  brush.Text(count, Inset(pill, brush.U(14.0f)), brush.U(48.0f), {Vec4(1.0f)});

  // The close control: a cross once it works, until then a dimmed disc with the seconds left.
  const PixelRect close = engine::AdvertCloseControl(brush.fit);
  const float h = close.size().y;
  PlateStyle disc;
  disc.radius = h * 0.5f;
  disc.borderWidth = std::max(1.5f, 0.06f * h);
  // The cross depends on the advert's own flag and not on the seconds reaching 0, so the picture
  // agrees with the state it is handed.
  if (advert.closable) {
    disc.top = Vec4(0.15f, 0.12f, 0.10f, 0.85f);
    disc.bottom = Vec4(0.05f, 0.04f, 0.03f, 0.85f);
    disc.border = Vec4(1.0f);
    b.Plate(close, disc);
    brush.IconAt(Icon::Close, close.centre(), 0.5f * h);
  } else {
    disc.top = disc.bottom = Vec4(0.0f, 0.0f, 0.0f, 0.35f);
    disc.border = Vec4(1.0f, 1.0f, 1.0f, 0.35f);
    b.Plate(close, disc);
    // This is the same rounded number as in the pill, so the two agree. On a control 100 high the
    // inset of 25 leaves a box of 50 for text of 45.
    brush.Text(std::to_string(seconds), Inset(close, 0.25f * h), 0.45f * h, {Vec4(1.0f, 1.0f, 1.0f, 0.7f)});
  }
}

}  // namespace render
