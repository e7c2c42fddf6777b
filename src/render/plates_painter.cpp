// plates_painter.cpp: the plates of plates_painter.h.
// Depends on: plates_painter.h.
#include "render/plates_painter.h"

#include <algorithm>
#include <string_view>

namespace render {
namespace {

using engine::PixelRect;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// The size test comes first because the subtraction is unsigned: a text shorter than the suffix
// would wrap round to a huge start. "Sound Off" against "Off" compares from index 6 and matches;
// case counts, so "off" does not.
bool Ends(const std::string& s, std::string_view p) {
  return s.size() >= p.size() && std::string_view(s).substr(s.size() - p.size()) == p;
}

// Returns the rectangle it really drew, moved and shrunk when pressed, so that the caller can
// place icon and label on it. Every proportion comes from the shorter side as it was before the
// press, so rim and corners keep their thickness while the plate shrinks.
PixelRect ButtonPlate(UiBatch& b, PixelRect r, Vec3 c, bool round, bool pressed, bool disabled) {
  // Three quarters of the way to the colour's own grey, then a fifth darker. Pure red (1, 0, 0)
  // has grey 0.3, mixes to (0.475, 0.225, 0.225) and ends at (0.38, 0.18, 0.18), so a hint of the
  // hue remains.
  if (disabled) c = glm::mix(c, Vec3(glm::dot(c, Vec3(0.3f, 0.59f, 0.11f))), 0.75f) * 0.8f;
  const float h = std::min(r.size().x, r.size().y);
  if (pressed) {
    // Pushed in: darker, a little smaller and lower, its shadow nearly gone.
    const Vec2 centre = r.centre() - Vec2(0.0f, 0.03f * h);
    // y grows upwards here, so subtracting moves the plate down. A 200 by 100 button drops by 3
    // and becomes 188 by 94.
    r = Around(centre, r.size() * 0.94f);
    c *= 0.75f;
  }
  const float radius = round ? h * 0.5f : h * 0.3f;
  const float drop = pressed ? 0.015f * h : 0.06f * h;
  b.Shadow({r.min - Vec2(0.0f, drop), r.max - Vec2(0.0f, drop)}, radius, 0.08f * h, Vec4(0.0f, 0.0f, 0.0f, 0.35f), r,
           radius);
  PlateStyle style;
  style.top = Opaque(c * 1.2f);
  style.bottom = Opaque(c * 0.8f);
  // The gold rim is a fixed colour that the darkening of c above does not reach, so a pressed
  // round button dims it here; the other rim derives from c and is already dark.
  style.border = round ? Opaque(Vec3(0.95f, 0.76f, 0.32f) * (pressed ? 0.75f : 1.0f)) : Opaque(c * 0.42f);
  style.radius = radius;
  style.borderWidth = std::max(1.5f, 0.055f * h);
  b.Plate(r, style);
  // A soft gloss over the upper half.
  const float inset = style.borderWidth + 0.02f * h;
  // From the middle line up to just inside the border, fading to nothing at the middle. The corner
  // radius shrinks by the same inset to stay parallel to the plate's, and is held at zero for tiny
  // buttons, where the minimum border outgrows the radius.
  PixelRect gloss{Vec2(r.min.x + inset, r.centre().y), Vec2(r.max.x - inset, r.max.y - inset)};
  PlateStyle shine;
  shine.top = Vec4(1.0f, 1.0f, 1.0f, pressed ? 0.08f : 0.22f);
  shine.bottom = Vec4(1.0f, 1.0f, 1.0f, 0.0f);
  shine.radius = std::max(0.0f, radius - inset);
  b.Plate(gloss, shine);
  return r;
}

// A button's icon and label, centred together on its plate; a round one's icon alone.
void Contents(Brush& brush, const Look& look, const PixelRect& r) {
  const float h = r.size().y, w = r.size().x;
  TextStyle style;
  style.outline = Opaque(look.colour * 0.3f, 0.95f);
  style.outlineWidth = 0.16f;
  // Without an icon the label takes its place, so a round button that has only text still shows
  // something.
  if (look.shape == Shape::RoundButton || look.label.empty()) {
    if (look.icon) brush.IconAt(*look.icon, r.centre(), std::min(w, h) * 0.58f, Opaque(look.iconTint));
    if (!look.icon) brush.Text(look.label, Inset(r, 0.15f * h), 0.42f * h, style);
    return;
  }
  const float icon = 0.56f * h, gap = 0.1f * h;
  // Leaves 0.18 h free at each end and takes off each icon with its gap. At 400 by 100 with one
  // icon: 400 - 36 - 66 = 298 for the label.
  const float room = w - 0.36f * h - (look.icon ? icon + gap : 0.0f) - (look.trailingIcon ? icon + gap : 0.0f);
  float px = 0.4f * h;
  // Shrinks the text in proportion to the overflow, taking width to scale with size: a label 596
  // wide at size 40, with room for 298, is drawn at 20. Short labels are never enlarged.
  if (brush.Width(look.label, px) > room) px *= room / brush.Width(look.label, px);
  const float labelWidth = brush.Width(look.label, px);
  const float total = labelWidth + (look.icon ? icon + gap : 0.0f) + (look.trailingIcon ? icon + gap : 0.0f);
  // Icon, gaps and label are centred as one group, and x then walks from its left end to the
  // right. With the 298 label above, the group is 364 wide and starts 18 from the edge of a 400
  // wide plate.
  float x = r.centre().x - total * 0.5f;
  const float y = r.centre().y;
  if (look.icon) {
    brush.IconAt(*look.icon, Vec2(x + icon * 0.5f, y), icon, Opaque(look.iconTint));
    x += icon + gap;
  }
  brush.Text(look.label, {Vec2(x, y - h * 0.3f), Vec2(x + labelWidth, y + h * 0.3f)}, px, style, Align::Left);
  x += labelWidth + gap;
  if (look.trailingIcon) brush.IconAt(*look.trailingIcon, Vec2(x + icon * 0.5f, y), icon);
}

}  // namespace

void PaintButton(Brush& brush, const Look& look, PixelRect r, const engine::Text* own, bool pressed, bool disabled) {
  const bool round = look.shape == Shape::RoundButton;
  // Squared on the shorter side about the same centre, so that a radius of half the height gives a
  // true circle: 120 by 80 becomes 80 by 80.
  if (round) r = Around(r.centre(), Vec2(std::min(r.size().x, r.size().y)));
  // A toggle whose label says it is off looks off.
  const bool off = own && Ends(own->text, "Off");
  // r is replaced by the plate as drawn; icon and label painted after this follow a pressed button
  // down.
  r = ButtonPlate(brush.batch, r, off ? look.colour * 0.55f : look.colour, round, pressed, disabled);
  if (!own) return Contents(brush, look, r);
  if (look.icon) brush.IconAt(*look.icon, Vec2(r.min.x + 0.55f * r.size().y, r.centre().y), 0.56f * r.size().y);
}

void PaintTile(Brush& brush, const Look& look, PixelRect r, bool pressed, bool locked) {
  UiBatch& b = brush.batch;
  const float h = r.size().y;
  // h keeps the height from before the press, so medallion and lettering stay the same size and
  // only their positions follow the shrunken tile.
  if (pressed) r = Around(r.centre() - Vec2(0.0f, 0.02f * h), r.size() * 0.95f);
  b.Shadow({r.min - Vec2(0.0f, 0.04f * h), r.max - Vec2(0.0f, 0.04f * h)}, 0.14f * h, 0.06f * h, Vec4(0, 0, 0, 0.35f),
           r, 0.14f * h);
  PlateStyle style;
  const Vec3 c = look.colour * (pressed ? 0.8f : 1.0f);
  style.top = Opaque(c * 1.05f);
  style.bottom = Opaque(c * 0.85f);
  style.border = Opaque(Vec3(0.80f, 0.58f, 0.18f));
  style.radius = 0.14f * h;
  style.borderWidth = std::max(1.5f, 0.035f * h);
  style.grain = 0.12f;
  b.Plate(r, style);
  // The caption decides the layout, not look.dance: with one, the medallion is smaller and spans
  // -0.15 h to 0.31 h about the centre, just clear of the caption's box that starts at 0.32 h.
  const bool dance = !look.caption.empty();
  const Vec2 centre = r.centre();
  // A medallion behind the figure.
  PlateStyle disc;
  disc.top = Opaque(Vec3(0.20f, 0.36f, 0.70f) * (locked ? 0.6f : 1.0f));
  disc.bottom = Opaque(Vec3(0.10f, 0.20f, 0.45f) * (locked ? 0.6f : 1.0f));
  disc.border = Opaque(Vec3(0.85f, 0.64f, 0.22f));
  disc.borderWidth = std::max(1.0f, 0.02f * h);
  const float discSize = (dance ? 0.46f : 0.56f) * h;
  const Vec2 discCentre = centre + Vec2(0.0f, (dance ? 0.08f : 0.1f) * h);
  disc.radius = discSize * 0.5f;
  b.Plate(Around(discCentre, Vec2(discSize)), disc);
  // The character's own head and shoulders, or the dance's dancer; dimmed while locked.
  const Vec4 shade = Opaque(Vec3(locked ? 0.72f : 1.0f));
  const float inside = discSize - 2.0f * disc.borderWidth;
  // A negative index means no such picture. A portrait wins over a dance, and a look with neither
  // must carry an icon, since it is dereferenced unchecked.
  if (look.portrait >= 0) brush.PictureAt(IconAtlas::PortraitCell(look.portrait), discCentre, inside, shade);
  else if (look.dance >= 0) brush.PictureAt(IconAtlas::DanceCell(look.dance), discCentre, inside, shade);
  else brush.IconAt(*look.icon, discCentre, discSize * 0.72f, Opaque(look.iconTint * (locked ? 0.55f : 1.0f)));
  if (dance) {
    brush.Text(look.caption,
               {Vec2(r.min.x + 0.08f * h, centre.y + 0.32f * h), Vec2(r.max.x - 0.08f * h, centre.y + 0.44f * h)},
               0.11f * h, {kInk});
  }
  brush.Text(look.label,
             {Vec2(r.min.x + 0.06f * h, centre.y - 0.29f * h), Vec2(r.max.x - 0.06f * h, centre.y - 0.15f * h)},
             0.13f * h, {kInk});
  // Painted last to lie over the picture, at the medallion's lower right: its centre is about 0.47
  // of the diameter out, so it straddles the rim.
  if (locked) brush.IconAt(Icon::Lock, discCentre + Vec2(0.36f, -0.3f) * discSize, 0.42f * discSize);
}

void PaintPriceTag(Brush& brush, const Look& look, const PixelRect& r) {
  const float h = r.size().y;
  PlateStyle style;
  style.top = Opaque(look.colour * 1.3f, 0.92f);
  style.bottom = Opaque(look.colour, 0.92f);
  style.border = Opaque(Vec3(0.85f, 0.64f, 0.22f));
  style.radius = h * 0.5f;
  style.borderWidth = std::max(1.0f, 0.05f * h);
  brush.batch.Plate(r, style);
  // The coin spans 0.2 h to 0.98 h from the left, and the price's box starts at 1.08 h, so the two
  // cannot touch.
  const float icon = 0.78f * h;
  brush.IconAt(Icon::Coin, Vec2(r.min.x + 0.2f * h + icon * 0.5f, r.centre().y), icon);
  brush.Text(look.label, {Vec2(r.min.x + 0.3f * h + icon, r.min.y), Vec2(r.max.x - 0.3f * h, r.max.y)}, 0.56f * h,
             {kGoldText, kDarkRim, 0.1f, false});
}

void PaintMark(Brush& brush, const Look& look, const PixelRect& r) {
  UiBatch& b = brush.batch;
  const float h = r.size().y;
  // The tile of the character in use: a bright frame round it, and a badge where the others say
  // "SELECT".
  PlateStyle frame;
  // A fully transparent fill leaves just the border, and the tile beneath stays visible.
  frame.top = frame.bottom = Vec4(0.0f);
  frame.border = Opaque(Vec3(0.45f, 0.95f, 0.50f));
  frame.radius = 0.14f * h;
  frame.borderWidth = std::max(2.0f, 0.04f * h);
  b.Plate(Around(r.centre(), r.size() + Vec2(0.03f * h)), frame);
  // Up and to the right, its top slightly past the tile's: at h = 200 the badge is 112 by 34,
  // centred 84 above the middle, and reaches 101 where the tile ends at 100.
  const PixelRect badge = Around(r.centre() + Vec2(0.2f * h, 0.42f * h), Vec2(0.56f * h, 0.17f * h));
  const float bh = badge.size().y;
  b.Shadow({badge.min - Vec2(0.0f, 0.12f * bh), badge.max - Vec2(0.0f, 0.12f * bh)}, 0.5f * bh, 0.2f * bh,
           Vec4(0, 0, 0, 0.4f), badge, 0.5f * bh);
  PlateStyle style;
  style.top = Opaque(look.colour * 1.25f);
  style.bottom = Opaque(look.colour * 0.8f);
  style.border = Opaque(Vec3(1.0f));
  style.radius = 0.5f * bh;
  style.borderWidth = std::max(1.5f, 0.1f * bh);
  b.Plate(badge, style);
  brush.IconAt(Icon::Check, Vec2(badge.min.x + 0.62f * bh, badge.centre().y), 0.7f * bh);
  brush.Text(look.label, {Vec2(badge.min.x + 1.1f * bh, badge.min.y), Vec2(badge.max.x - 0.35f * bh, badge.max.y)},
             0.56f * bh, {Vec4(1.0f), Opaque(look.colour * 0.3f, 0.95f), 0.16f, false});
}

void PaintPortrait(Brush& brush, const Look& look, PixelRect r) {
  const float h = r.size().y;
  r = Around(r.centre(), Vec2(std::min(r.size().x, r.size().y)));
  brush.batch.Shadow({r.min - Vec2(0.0f, 0.04f * h), r.max - Vec2(0.0f, 0.04f * h)}, h * 0.5f, 0.06f * h,
                     Vec4(0, 0, 0, 0.4f), r, h * 0.5f);
  PlateStyle style;
  style.top = Opaque(look.colour * 1.2f);
  style.bottom = Opaque(look.colour * 0.6f);
  style.border = Opaque(Vec3(0.93f, 0.72f, 0.26f));
  style.radius = h * 0.5f;
  style.borderWidth = std::max(2.0f, 0.045f * h);
  brush.batch.Plate(r, style);
  if (look.portrait >= 0)
    brush.PictureAt(IconAtlas::PortraitCell(look.portrait), r.centre(), h - 2.0f * style.borderWidth);
  else if (look.dance >= 0) brush.PictureAt(IconAtlas::DanceCell(look.dance), r.centre(), h - 2.0f * style.borderWidth);
  else brush.IconAt(*look.icon, r.centre(), 0.66f * h, Opaque(look.iconTint));
  // The caption lies below the circle and 0.3 h wider on each side, outside the rectangle passed
  // in, so the layout has to leave room there.
  brush.Text(look.caption,
             {Vec2(r.min.x - 0.3f * h, r.min.y - 0.24f * h), Vec2(r.max.x + 0.3f * h, r.min.y - 0.04f * h)}, 0.16f * h,
             {kInk});
}

void PaintPlainPlate(Brush& brush, const engine::Image& image, const PixelRect& r, bool pressed) {
  // A fully transparent image draws nothing; otherwise its alpha carries over to fill and border
  // alike.
  if (image.color.a <= 0.0f) return;
  const float h = r.size().y;
  PlateStyle style;
  const Vec3 c(image.color);
  const float k = pressed ? 0.7f : 1.0f;
  style.top = Opaque(c * k, image.color.a);
  style.bottom = Opaque(c * 0.9f * k, image.color.a);
  style.border = Opaque(c * 0.5f, image.color.a);
  style.radius = 0.2f * std::min(r.size().x, h);
  style.borderWidth = std::max(1.0f, 0.03f * std::min(r.size().x, h));
  brush.batch.Plate(pressed ? Around(r.centre(), r.size() * 0.95f) : r, style);
}

void PaintPanelPlate(Brush& brush, const PixelRect& bounds, const std::string& title) {
  UiBatch& b = brush.batch;
  // Lengths here are fixed numbers put through brush.U, not shares of the bounds, so a larger
  // panel gets no thicker rim or bigger title.
  b.Shadow({bounds.min - Vec2(0.0f, brush.U(14.0f)), bounds.max - Vec2(0.0f, brush.U(14.0f))}, brush.U(48.0f),
           brush.U(30.0f), Vec4(0, 0, 0, 0.5f));
  PlateStyle papyrus;
  papyrus.top = Vec4(0.97f, 0.90f, 0.74f, 0.97f);
  papyrus.bottom = Vec4(0.90f, 0.79f, 0.58f, 0.97f);
  papyrus.border = Opaque(kPlateBorder);
  papyrus.radius = brush.U(48.0f);
  papyrus.borderWidth = std::max(2.0f, brush.U(8.0f));
  papyrus.grain = 0.16f;
  b.Plate(bounds, papyrus);
  // A thin gold line inside the rim.
  PlateStyle line;
  line.top = line.bottom = Vec4(0.0f);
  line.border = Vec4(0.85f, 0.62f, 0.2f, 0.9f);
  line.radius = brush.U(34.0f);
  line.borderWidth = std::max(1.0f, brush.U(3.0f));
  b.Plate(Inset(bounds, brush.U(18.0f)), line);
  if (!title.empty())
    brush.Text(title,
               {Vec2(bounds.min.x + brush.U(60.0f), bounds.max.y - brush.U(165.0f)),
                Vec2(bounds.max.x - brush.U(60.0f), bounds.max.y - brush.U(45.0f))},
               brush.U(84.0f), {kGoldText, Opaque(Vec3(0.36f, 0.2f, 0.06f)), 0.2f, true});
}

}  // namespace render
