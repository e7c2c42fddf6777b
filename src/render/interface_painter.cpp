// interface_painter.cpp: the widget, banner and advert painting of interface_painter.h.
// Depends on: interface_painter.h, ui_looks.h, engine (widgets, house adverts).
#include "render/interface_painter.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/local_ad_service.h"
#include "engine/widgets.h"
#include "render/ui_looks.h"

namespace render {
namespace {

using engine::PixelRect;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

const Vec4 kInk(0.30f, 0.17f, 0.07f, 1.0f);
const Vec4 kGoldText(1.0f, 0.84f, 0.36f, 1.0f);
const Vec4 kDarkRim(0.16f, 0.09f, 0.03f, 0.9f);
const Vec3 kPlateBorder(0.56f, 0.37f, 0.14f);

enum class Align { Left, Centre };

Vec4 Opaque(Vec3 c, float a = 1.0f) { return Vec4(glm::clamp(c, Vec3(0.0f), Vec3(1.0f)), a); }

PixelRect Around(Vec2 centre, Vec2 size) { return {centre - size * 0.5f, centre + size * 0.5f}; }

PixelRect Inset(const PixelRect& r, float by) { return {r.min + Vec2(by), r.max - Vec2(by)}; }

using engine::IsBacking;

bool Centred(const engine::Widget& w) { return w.rect.anchor == Vec2(0.5f, 0.5f); }

bool Ends(const std::string& s, std::string_view p) {
  return s.size() >= p.size() && std::string_view(s).substr(s.size() - p.size()) == p;
}

// A shown label on the button's own object's children, which then says what the button is.
const engine::Text* OwnLabel(const engine::GameObject& button) {
  for (const engine::GameObject* child : button.children())
    if (child->activeSelf())
      if (const auto* text = child->GetComponent<engine::Text>(); text && !text->text.empty()) return text;
  return nullptr;
}

class Painter {
 public:
  Painter(engine::Engine& engine, const engine::CanvasFit& fit, const TextAtlas& font, const IconAtlas& icons,
          const engine::UiWords& words, UiBatch& batch)
      : engine_(engine), fit_(fit), font_(font), icons_(icons), words_(words), b_(batch) {}

  void Widgets();
  void Banner(const engine::LocalAdService::Banner& banner);
  void Advert(const engine::LocalAdService::FullScreenAdvert& advert);

 private:
  float U(float units) const { return units * fit_.scale; }
  void Text(std::string_view s, const PixelRect& box, float px, const TextStyle& style, Align align = Align::Centre);
  float Width(std::string_view s, float px) const { return font_.Measure(s, px); }
  void IconAt(Icon icon, Vec2 centre, float size, Vec4 tint = Vec4(1.0f)) {
    b_.Image(Around(centre, Vec2(size)), icons_.uv0(icon), icons_.uv1(icon), tint);
  }
  // One of the cast's pictures (a portrait, a dancer) of the icon atlas.
  void PictureAt(const IconAtlas::Cell& cell, Vec2 centre, float size, Vec4 tint = Vec4(1.0f)) {
    b_.Image(Around(centre, Vec2(size)), icons_.uv0(cell), icons_.uv1(cell), tint);
  }
  void Hint(const Look& look, const PixelRect& r);
  PixelRect ButtonPlate(PixelRect r, Vec3 colour, bool round, bool pressed, bool disabled);
  void Contents(const Look& look, const PixelRect& r);
  void Sprite(const engine::Image& image, const PixelRect& r);
  void PanelPlate(const engine::GameObject& panel, const engine::Image& backing);
  void Label(const engine::Text& text, const PixelRect& r);
  float RowSize(const engine::Text& text, float px, float room);
  void Chip(const engine::Text& text, const PixelRect& r, Icon icon);
  const engine::GameObject* PanelOf(const engine::GameObject& object) const;
  void Collect(const engine::GameObject& object, PixelRect& bounds, bool& any) const;

  engine::Engine& engine_;
  const engine::CanvasFit& fit_;
  const TextAtlas& font_;
  const IconAtlas& icons_;
  const engine::UiWords& words_;
  UiBatch& b_;
  std::set<std::string, std::less<>> shown_;  // the sprites on the screen: price tags lock tiles, marks mark them
  std::map<const engine::GameObject*, PixelRect> plates_;
  std::map<std::pair<const engine::GameObject*, std::string>, float> rowSizes_;  // per list
  std::vector<GlyphQuad> glyphs_;
};

void Painter::Text(std::string_view s, const PixelRect& box, float px, const TextStyle& style, Align align) {
  if (!font_.baked() || s.empty() || px <= 0.0f) return;
  const float room = box.size().x;
  const float w = Width(s, px);
  if (w > room && w > 0.0f) px *= room / w;  // a long label shrinks rather than spills
  const float lineWidth = Width(s, px);
  const float x = align == Align::Left ? box.min.x : (box.min.x + box.max.x - lineWidth) * 0.5f;
  // Centred on the capitals' height, which reads as centred for words and numbers alike.
  const float y = box.centre().y - font_.capHeight() * px * 0.5f;
  glyphs_.clear();
  font_.Layout(s, px, Vec2(std::round(x), std::round(y)), glyphs_);
  b_.Glyphs(glyphs_, px, style);
}

PixelRect Painter::ButtonPlate(PixelRect r, Vec3 c, bool round, bool pressed, bool disabled) {
  if (disabled) c = glm::mix(c, Vec3(glm::dot(c, Vec3(0.3f, 0.59f, 0.11f))), 0.75f) * 0.8f;
  const float h = std::min(r.size().x, r.size().y);
  if (pressed) {
    // Pushed in: darker, a little smaller and lower, its shadow nearly gone.
    const Vec2 centre = r.centre() - Vec2(0.0f, 0.03f * h);
    r = Around(centre, r.size() * 0.94f);
    c *= 0.75f;
  }
  const float radius = round ? h * 0.5f : h * 0.3f;
  const float drop = pressed ? 0.015f * h : 0.06f * h;
  b_.Shadow({r.min - Vec2(0.0f, drop), r.max - Vec2(0.0f, drop)}, radius, 0.08f * h, Vec4(0.0f, 0.0f, 0.0f, 0.35f), r,
            radius);
  PlateStyle style;
  style.top = Opaque(c * 1.2f);
  style.bottom = Opaque(c * 0.8f);
  style.border = round ? Opaque(Vec3(0.95f, 0.76f, 0.32f) * (pressed ? 0.75f : 1.0f)) : Opaque(c * 0.42f);
  style.radius = radius;
  style.borderWidth = std::max(1.5f, 0.055f * h);
  b_.Plate(r, style);
  // A soft gloss over the upper half.
  const float inset = style.borderWidth + 0.02f * h;
  PixelRect gloss{Vec2(r.min.x + inset, r.centre().y), Vec2(r.max.x - inset, r.max.y - inset)};
  PlateStyle shine;
  shine.top = Vec4(1.0f, 1.0f, 1.0f, pressed ? 0.08f : 0.22f);
  shine.bottom = Vec4(1.0f, 1.0f, 1.0f, 0.0f);
  shine.radius = std::max(0.0f, radius - inset);
  b_.Plate(gloss, shine);
  return r;
}

void Painter::Contents(const Look& look, const PixelRect& r) {
  const float h = r.size().y, w = r.size().x;
  TextStyle style;
  style.outline = Opaque(look.colour * 0.3f, 0.95f);
  style.outlineWidth = 0.16f;
  if (look.shape == Shape::RoundButton || look.label.empty()) {
    if (look.icon) IconAt(*look.icon, r.centre(), std::min(w, h) * 0.58f, Opaque(look.iconTint));
    if (!look.icon) Text(look.label, Inset(r, 0.15f * h), 0.42f * h, style);
    return;
  }
  const float icon = 0.56f * h, gap = 0.1f * h;
  const float room = w - 0.36f * h - (look.icon ? icon + gap : 0.0f) - (look.trailingIcon ? icon + gap : 0.0f);
  float px = 0.4f * h;
  if (Width(look.label, px) > room) px *= room / Width(look.label, px);
  const float labelWidth = Width(look.label, px);
  const float total = labelWidth + (look.icon ? icon + gap : 0.0f) + (look.trailingIcon ? icon + gap : 0.0f);
  float x = r.centre().x - total * 0.5f;
  const float y = r.centre().y;
  if (look.icon) {
    IconAt(*look.icon, Vec2(x + icon * 0.5f, y), icon, Opaque(look.iconTint));
    x += icon + gap;
  }
  Text(look.label, {Vec2(x, y - h * 0.3f), Vec2(x + labelWidth, y + h * 0.3f)}, px, style, Align::Left);
  x += labelWidth + gap;
  if (look.trailingIcon) IconAt(*look.trailingIcon, Vec2(x + icon * 0.5f, y), icon);
}

void Painter::Sprite(const engine::Image& image, const PixelRect& placed) {
  const Look look = LookFor(image.sprite, words_);
  if (!Drawn(look, shown_)) return;
  const auto* button = dynamic_cast<const engine::Button*>(&image);
  const bool pressed = button && button->pressed();
  const bool disabled = button && !button->interactable;
  PixelRect r = placed;
  const float h = r.size().y;
  switch (look.shape) {
    case Shape::Button:
    case Shape::RoundButton: {
      if (look.shape == Shape::RoundButton) r = Around(r.centre(), Vec2(std::min(r.size().x, r.size().y)));
      const engine::Text* own = OwnLabel(image.gameObject());
      // A toggle whose label says it is off looks off.
      const bool off = own && Ends(own->text, "Off");
      r = ButtonPlate(r, off ? look.colour * 0.55f : look.colour, look.shape == Shape::RoundButton, pressed, disabled);
      if (own) {
        if (look.icon) IconAt(*look.icon, Vec2(r.min.x + 0.55f * r.size().y, r.centre().y), 0.56f * r.size().y);
        return;
      }
      Contents(look, r);
      return;
    }
    case Shape::Tile: {
      const bool locked = shown_.count(look.lockKey) != 0;
      if (pressed) r = Around(r.centre() - Vec2(0.0f, 0.02f * h), r.size() * 0.95f);
      b_.Shadow({r.min - Vec2(0.0f, 0.04f * h), r.max - Vec2(0.0f, 0.04f * h)}, 0.14f * h, 0.06f * h,
                Vec4(0, 0, 0, 0.35f), r, 0.14f * h);
      PlateStyle style;
      const Vec3 c = look.colour * (pressed ? 0.8f : 1.0f);
      style.top = Opaque(c * 1.05f);
      style.bottom = Opaque(c * 0.85f);
      style.border = Opaque(Vec3(0.80f, 0.58f, 0.18f));
      style.radius = 0.14f * h;
      style.borderWidth = std::max(1.5f, 0.035f * h);
      style.grain = 0.12f;
      b_.Plate(r, style);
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
      b_.Plate(Around(discCentre, Vec2(discSize)), disc);
      // The character's own head and shoulders, or the dance's dancer; dimmed while locked.
      const Vec4 shade = Opaque(Vec3(locked ? 0.72f : 1.0f));
      const float inside = discSize - 2.0f * disc.borderWidth;
      if (look.portrait >= 0) PictureAt(IconAtlas::PortraitCell(look.portrait), discCentre, inside, shade);
      else if (look.dance >= 0) PictureAt(IconAtlas::DanceCell(look.dance), discCentre, inside, shade);
      else IconAt(*look.icon, discCentre, discSize * 0.72f, Opaque(look.iconTint * (locked ? 0.55f : 1.0f)));
      if (dance) {
        Text(look.caption,
             {Vec2(r.min.x + 0.08f * h, centre.y + 0.32f * h), Vec2(r.max.x - 0.08f * h, centre.y + 0.44f * h)},
             0.11f * h, {kInk});
      }
      Text(look.label,
           {Vec2(r.min.x + 0.06f * h, centre.y - 0.29f * h), Vec2(r.max.x - 0.06f * h, centre.y - 0.15f * h)},
           0.13f * h, {kInk});
      if (locked) IconAt(Icon::Lock, discCentre + Vec2(0.36f, -0.3f) * discSize, 0.42f * discSize);
      return;
    }
    case Shape::PriceTag: {
      PlateStyle style;
      style.top = Opaque(look.colour * 1.3f, 0.92f);
      style.bottom = Opaque(look.colour, 0.92f);
      style.border = Opaque(Vec3(0.85f, 0.64f, 0.22f));
      style.radius = h * 0.5f;
      style.borderWidth = std::max(1.0f, 0.05f * h);
      b_.Plate(r, style);
      const float icon = 0.78f * h;
      IconAt(Icon::Coin, Vec2(r.min.x + 0.2f * h + icon * 0.5f, r.centre().y), icon);
      Text(look.label, {Vec2(r.min.x + 0.3f * h + icon, r.min.y), Vec2(r.max.x - 0.3f * h, r.max.y)}, 0.56f * h,
           {kGoldText, kDarkRim, 0.1f, false});
      return;
    }
    case Shape::Mark: {
      // The tile of the character in use: a bright frame round it, and a badge where the
      // others say "SELECT".
      PlateStyle frame;
      frame.top = frame.bottom = Vec4(0.0f);
      frame.border = Opaque(Vec3(0.45f, 0.95f, 0.50f));
      frame.radius = 0.14f * h;
      frame.borderWidth = std::max(2.0f, 0.04f * h);
      b_.Plate(Around(r.centre(), r.size() + Vec2(0.03f * h)), frame);
      const PixelRect badge = Around(r.centre() + Vec2(0.2f * h, 0.42f * h), Vec2(0.56f * h, 0.17f * h));
      const float bh = badge.size().y;
      b_.Shadow({badge.min - Vec2(0.0f, 0.12f * bh), badge.max - Vec2(0.0f, 0.12f * bh)}, 0.5f * bh, 0.2f * bh,
                Vec4(0, 0, 0, 0.4f), badge, 0.5f * bh);
      PlateStyle style;
      style.top = Opaque(look.colour * 1.25f);
      style.bottom = Opaque(look.colour * 0.8f);
      style.border = Opaque(Vec3(1.0f));
      style.radius = 0.5f * bh;
      style.borderWidth = std::max(1.5f, 0.1f * bh);
      b_.Plate(badge, style);
      IconAt(Icon::Check, Vec2(badge.min.x + 0.62f * bh, badge.centre().y), 0.7f * bh);
      Text(look.label, {Vec2(badge.min.x + 1.1f * bh, badge.min.y), Vec2(badge.max.x - 0.35f * bh, badge.max.y)},
           0.56f * bh, {Vec4(1.0f), Opaque(look.colour * 0.3f, 0.95f), 0.16f, false});
      return;
    }
    case Shape::Hint: Hint(look, r); return;
    case Shape::Portrait: {
      r = Around(r.centre(), Vec2(std::min(r.size().x, r.size().y)));
      b_.Shadow({r.min - Vec2(0.0f, 0.04f * h), r.max - Vec2(0.0f, 0.04f * h)}, h * 0.5f, 0.06f * h,
                Vec4(0, 0, 0, 0.4f), r, h * 0.5f);
      PlateStyle style;
      style.top = Opaque(look.colour * 1.2f);
      style.bottom = Opaque(look.colour * 0.6f);
      style.border = Opaque(Vec3(0.93f, 0.72f, 0.26f));
      style.radius = h * 0.5f;
      style.borderWidth = std::max(2.0f, 0.045f * h);
      b_.Plate(r, style);
      if (look.portrait >= 0)
        PictureAt(IconAtlas::PortraitCell(look.portrait), r.centre(), h - 2.0f * style.borderWidth);
      else if (look.dance >= 0) PictureAt(IconAtlas::DanceCell(look.dance), r.centre(), h - 2.0f * style.borderWidth);
      else IconAt(*look.icon, r.centre(), 0.66f * h, Opaque(look.iconTint));
      Text(look.caption, {Vec2(r.min.x - 0.3f * h, r.min.y - 0.24f * h), Vec2(r.max.x + 0.3f * h, r.min.y - 0.04f * h)},
           0.16f * h, {kInk});
      return;
    }
    case Shape::Fallback: {
      if (image.color.a <= 0.0f) return;
      PlateStyle style;
      const Vec3 c(image.color);
      const float k = pressed ? 0.7f : 1.0f;
      style.top = Opaque(c * k, image.color.a);
      style.bottom = Opaque(c * 0.9f * k, image.color.a);
      style.border = Opaque(c * 0.5f, image.color.a);
      style.radius = 0.2f * std::min(r.size().x, h);
      style.borderWidth = std::max(1.0f, 0.03f * std::min(r.size().x, h));
      b_.Plate(pressed ? Around(r.centre(), r.size() * 0.95f) : r, style);
      return;
    }
  }
}

// A first run's hint: a finger on a loop of the swipe it asks for, beside what the swipe does.
// The loop runs on unscaled time: press, slide, lift, rest; a sideways hint swipes one way,
// then the other.
void Painter::Hint(const Look& look, const PixelRect& r) {
  const float h = r.size().y;
  b_.Shadow({r.min - Vec2(0.0f, 0.05f * h), r.max - Vec2(0.0f, 0.05f * h)}, 0.3f * h, 0.1f * h, Vec4(0, 0, 0, 0.35f));
  PlateStyle plate;
  plate.top = Vec4(0.12f, 0.08f, 0.04f, 0.62f);
  plate.bottom = Vec4(0.05f, 0.03f, 0.02f, 0.72f);
  plate.border = Vec4(0.95f, 0.75f, 0.30f, 0.9f);
  plate.radius = 0.3f * h;
  plate.borderWidth = std::max(1.5f, 0.025f * h);
  b_.Plate(r, plate);

  constexpr double kLoop = kHintLoopSeconds;
  const double now = engine_.UnscaledTime();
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
  b_.Plate(Around(centre, across * 2.0f), track);
  const Vec4 gold = Opaque(Vec3(1.0f, 0.80f, 0.30f));
  if (look.hint == HintMove::Sideways) {
    IconAt(Icon::ArrowLeft, centre - Vec2(reach + 0.12f * h, 0.0f), 0.26f * h, gold);
    IconAt(Icon::ArrowRight, centre + Vec2(reach + 0.12f * h, 0.0f), 0.26f * h, gold);
  } else {
    IconAt(look.hint == HintMove::Up ? Icon::ArrowUp : Icon::ArrowDown, to + way * (0.12f * h), 0.26f * h, gold);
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
      IconAt(Icon::Fingertip, glm::mix(from, to, back), 0.22f * h * (1.0f - 0.1f * static_cast<float>(k)),
             Vec4(1.0f, 1.0f, 1.0f, fade));
    }
    IconAt(Icon::Fingertip, glm::mix(from, to, along), 0.36f * h * grow, Vec4(1.0f, 1.0f, 1.0f, alpha));
  }

  // What to do, and what it is for.
  const float left = centre.x + reach + 0.3f * h, right = r.max.x - 0.2f * h;
  Text(look.label, {Vec2(left, centre.y + 0.02f * h), Vec2(right, centre.y + 0.34f * h)}, 0.26f * h,
       {kGoldText, kDarkRim, 0.14f, true}, Align::Left);
  Text(look.caption, {Vec2(left, centre.y - 0.32f * h), Vec2(right, centre.y - 0.04f * h)}, 0.2f * h,
       {Vec4(1.0f), kDarkRim, 0.12f, false}, Align::Left);
}

void Painter::Collect(const engine::GameObject& object, PixelRect& bounds, bool& any) const {
  for (const engine::GameObject* child : object.children()) {
    if (!child->activeSelf() || child->IsDestroyPending()) continue;
    for (const auto& component : child->components())
      if (const auto* w = dynamic_cast<const engine::Widget*>(component.get()); w && Centred(*w) && !IsBacking(*w)) {
        const PixelRect r = fit_.Place(*w);
        bounds = any ? PixelRect{glm::min(bounds.min, r.min), glm::max(bounds.max, r.max)} : r;
        any = true;
      }
    Collect(*child, bounds, any);
  }
}

void Painter::PanelPlate(const engine::GameObject& panel, const engine::Image& backing) {
  // The screen behind is dimmed, in the backing's colour.
  b_.Flat({Vec2(0.0f), fit_.screen}, backing.color * Vec4(1.0f, 1.0f, 1.0f, 0.85f), backing.color);
  PixelRect bounds;
  bool any = false;
  Collect(panel, bounds, any);
  if (!any) return;
  const std::string title = engine::Said(words_.titles, panel.name);
  // Padding around the contents, room for a title, and no narrower than a prompt needs.
  bounds = {bounds.min - Vec2(U(60.0f)), bounds.max + Vec2(U(60.0f), U(title.empty() ? 60.0f : 200.0f))};
  const Vec2 minimum(U(720.0f), U(420.0f));
  const Vec2 grow = glm::max(Vec2(0.0f), (minimum - bounds.size()) * 0.5f);
  bounds = {bounds.min - grow, bounds.max + grow};
  const float margin = U(16.0f);
  bounds = {glm::max(bounds.min, Vec2(margin)), glm::min(bounds.max, fit_.screen - Vec2(margin))};
  plates_[&panel] = bounds;

  b_.Shadow({bounds.min - Vec2(0.0f, U(14.0f)), bounds.max - Vec2(0.0f, U(14.0f))}, U(48.0f), U(30.0f),
            Vec4(0, 0, 0, 0.5f));
  PlateStyle papyrus;
  papyrus.top = Vec4(0.97f, 0.90f, 0.74f, 0.97f);
  papyrus.bottom = Vec4(0.90f, 0.79f, 0.58f, 0.97f);
  papyrus.border = Opaque(kPlateBorder);
  papyrus.radius = U(48.0f);
  papyrus.borderWidth = std::max(2.0f, U(8.0f));
  papyrus.grain = 0.16f;
  b_.Plate(bounds, papyrus);
  // A thin gold line inside the rim.
  PlateStyle line;
  line.top = line.bottom = Vec4(0.0f);
  line.border = Vec4(0.85f, 0.62f, 0.2f, 0.9f);
  line.radius = U(34.0f);
  line.borderWidth = std::max(1.0f, U(3.0f));
  b_.Plate(Inset(bounds, U(18.0f)), line);
  if (!title.empty())
    Text(title,
         {Vec2(bounds.min.x + U(60.0f), bounds.max.y - U(165.0f)),
          Vec2(bounds.max.x - U(60.0f), bounds.max.y - U(45.0f))},
         U(84.0f), {kGoldText, Opaque(Vec3(0.36f, 0.2f, 0.06f)), 0.2f, true});
}

const engine::GameObject* Painter::PanelOf(const engine::GameObject& object) const {
  for (const engine::GameObject* o = object.parent(); o; o = o->parent())
    if (plates_.count(o)) return o;
  return nullptr;
}

void Painter::Chip(const engine::Text& text, const PixelRect& r, Icon icon) {
  const PixelRect chip = LabelInk(text, r, fit_.scale, font_);
  const float h = chip.size().y;
  PlateStyle style;
  style.top = Vec4(0.12f, 0.08f, 0.04f, 0.55f);
  style.bottom = Vec4(0.05f, 0.03f, 0.02f, 0.6f);
  style.border = Vec4(0.9f, 0.68f, 0.25f, 0.9f);
  style.radius = h * 0.5f;
  style.borderWidth = std::max(1.0f, 0.05f * h);
  b_.Plate(chip, style);
  const float iconSize = h * 1.15f;
  IconAt(icon, Vec2(chip.min.x + iconSize * 0.2f, chip.centre().y), iconSize);
  Text(text.text, {Vec2(chip.min.x + iconSize * 0.75f, chip.min.y), Vec2(chip.max.x - h * 0.4f, chip.max.y)},
       U(text.fontSize) * 1.1f, {Vec4(1.0f), kDarkRim, 0.14f, false}, Align::Left);
}

void Painter::Label(const engine::Text& text, const PixelRect& r) {
  const std::string& name = text.gameObject().name;
  if (Ends(name, "Gold Label")) return Chip(text, r, Icon::Coin);
  if (Ends(name, "Key Label")) return Chip(text, r, Icon::Ankh);
  if (text.text.empty()) return;
  float px = U(text.fontSize);
  if (name == "Score Label") {
    Text(text.text, r, px * 1.5f, {Vec4(1.0f), kDarkRim, 0.2f, true});
    return;
  }
  if (Ends(name, "Title")) {
    PixelRect box = r;
    if (const engine::GameObject* panel = PanelOf(text.gameObject())) {
      const PixelRect& plate = plates_.at(panel);
      box = {Vec2(plate.min.x + U(60.0f), r.min.y), Vec2(plate.max.x - U(60.0f), r.max.y)};
    }
    Text(text.text, box, px * 1.7f, {kGoldText, Opaque(Vec3(0.36f, 0.2f, 0.06f)), 0.2f, true});
    return;
  }
  if (const engine::GameObject* owner = text.gameObject().parent()) {
    if (const auto* button = owner->GetComponent<engine::Button>()) {
      // A button's own label (a toggle's state): beside the button's icon, in its colours.
      const PixelRect b = fit_.Place(*button);
      const float h = b.size().y;
      const Look look = LookFor(button->sprite, words_);
      const float left = look.icon ? b.min.x + 0.95f * h : b.min.x + 0.25f * h;
      Text(text.text, {Vec2(left, b.min.y), Vec2(b.max.x - 0.25f * h, b.max.y)}, 0.36f * h,
           {Vec4(1.0f), Opaque(look.colour * 0.3f, 0.95f), 0.16f, false});
      return;
    }
  }
  if (const engine::GameObject* panel = PanelOf(text.gameObject()); panel && Centred(text)) {
    // Ink on the papyrus, as wide as the plate allows; a list's rows all at the size the
    // longest needs, so that the list reads evenly.
    const PixelRect& plate = plates_.at(panel);
    const PixelRect box{Vec2(plate.min.x + U(70.0f), r.min.y), Vec2(plate.max.x - U(70.0f), r.max.y)};
    Text(text.text, box, RowSize(text, px * 1.1f, box.size().x), {kInk});
    return;
  }
  Text(text.text, r, px, {Opaque(Vec3(text.color)), kDarkRim, 0.16f, true});
}

// "Best Run 3" is a row of the list "Best Run ": a name ending in a number after a space.
std::string_view ListOf(std::string_view name) {
  std::size_t end = name.size();
  while (end > 0 && name[end - 1] >= '0' && name[end - 1] <= '9') --end;
  if (end == name.size() || end == 0 || name[end - 1] != ' ') return {};
  return name.substr(0, end);
}

float Painter::RowSize(const engine::Text& text, float px, float room) {
  const std::string_view list = ListOf(text.gameObject().name);
  const engine::GameObject* parent = text.gameObject().parent();
  if (list.empty() || !parent || room <= 0.0f) return px;
  const auto key = std::make_pair(parent, std::string(list));
  if (const auto known = rowSizes_.find(key); known != rowSizes_.end()) return known->second;
  float size = px;
  for (const engine::GameObject* row : parent->children())
    if (const auto* t = row->GetComponent<engine::Text>(); t && row->activeSelf() && ListOf(row->name) == list) {
      const float w = Width(t->text, px);
      if (w > room) size = std::min(size, px * room / w);
    }
  rowSizes_[key] = size;
  return size;
}

void Painter::Widgets() {
  const std::vector<engine::Widget*> widgets = engine::WidgetsInDrawOrder(engine_);
  for (const engine::Widget* widget : widgets)
    if (const auto* image = dynamic_cast<const engine::Image*>(widget); image && !image->sprite.empty())
      shown_.insert(image->sprite);

  for (const engine::Widget* widget : widgets) {
    const PixelRect r = fit_.Place(*widget);
    if (const auto* text = dynamic_cast<const engine::Text*>(widget)) {
      Label(*text, r);
    } else if (const auto* image = dynamic_cast<const engine::Image*>(widget)) {
      if (image->sprite.empty() && IsBacking(*image)) PanelPlate(image->gameObject(), *image);
      else Sprite(*image, r);
    }
  }
}

void Painter::Banner(const engine::LocalAdService::Banner& banner) {
  const PixelRect strip = engine::BannerStrip(fit_);
  const float h = strip.size().y;
  PlateStyle style;
  style.top = Vec4(0.14f, 0.22f, 0.50f, 0.97f);
  style.bottom = Vec4(0.06f, 0.10f, 0.28f, 0.97f);
  style.border = Opaque(Vec3(0.92f, 0.70f, 0.26f));
  style.radius = 0.18f * h;
  style.borderWidth = std::max(1.0f, 0.04f * h);
  const PixelRect plate = Inset(strip, 0.04f * h);
  b_.Plate(plate, style);
  IconAt(Icon::Pyramid, Vec2(plate.min.x + 0.55f * h, strip.centre().y), 0.75f * h);
  Text("Ankh Runner: new dances at the bazaar!",
       {Vec2(plate.min.x + 1.05f * h, strip.centre().y - 0.3f * h),
        Vec2(plate.max.x - 0.75f * h, strip.centre().y + 0.3f * h)},
       0.3f * h, {Vec4(1.0f), kDarkRim, 0.1f, false});
  // The little "AD" mark of a banner.
  const PixelRect tag = Around(Vec2(plate.max.x - 0.38f * h, plate.max.y - 0.24f * h), Vec2(0.46f * h, 0.26f * h));
  PlateStyle tagStyle;
  tagStyle.top = tagStyle.bottom = Vec4(0.95f, 0.78f, 0.3f, 1.0f);
  tagStyle.radius = 0.06f * h;
  b_.Plate(tag, tagStyle);
  Text("AD", Inset(tag, 0.03f * h), 0.2f * h, {kInk});
  (void)banner;
}

void Painter::Advert(const engine::LocalAdService::FullScreenAdvert& advert) {
  const Vec2 screen = fit_.screen;
  // A desert evening behind the game's own advert.
  b_.Flat({Vec2(0.0f), screen}, Vec4(0.92f, 0.52f, 0.24f, 1.0f), Vec4(0.08f, 0.12f, 0.36f, 1.0f));
  const Vec2 centre = screen * 0.5f;
  const float horizon = screen.y * 0.3f;
  IconAt(Icon::Sun, Vec2(centre.x + U(400.0f), horizon + U(360.0f)), U(300.0f));
  b_.Flat({Vec2(0.0f), Vec2(screen.x, horizon)}, Vec4(0.80f, 0.58f, 0.30f, 1.0f), Vec4(0.95f, 0.76f, 0.45f, 1.0f));
  IconAt(Icon::Pyramid, Vec2(centre.x - U(170.0f), horizon + U(170.0f)), U(520.0f));
  IconAt(Icon::Pyramid, Vec2(centre.x + U(260.0f), horizon + U(90.0f)), U(280.0f));
  IconAt(Icon::Ankh, Vec2(centre.x, horizon - U(150.0f)), U(200.0f));

  const TextStyle title{kGoldText, Opaque(Vec3(0.28f, 0.14f, 0.04f)), 0.22f, true};
  const TextStyle white{Vec4(1.0f), kDarkRim, 0.16f, true};
  const float w = std::min(screen.x, U(1080.0f));
  const auto line = [&](float y, float height) {
    return PixelRect{Vec2(centre.x - w * 0.45f, y - height * 0.5f), Vec2(centre.x + w * 0.45f, y + height * 0.5f)};
  };
  const float top = screen.y - U(320.0f);
  Text("ANKH RUNNER", line(top, U(160.0f)), U(130.0f), title);
  Text(advert.rewarded ? "New dances at the bazaar!" : "Outrun the mummy. Beat your best!",
       line(top - U(150.0f), U(80.0f)), U(60.0f), white);
  Text(advert.rewarded ? "Nine heroes, sixteen dances, one endless temple."
                       : "Gold, ankh keys and a mummy on your heels.",
       line(top - U(240.0f), U(60.0f)), U(40.0f), white);

  // The countdown on unscaled time, top left.
  const double left = std::max(0.0, engine::LocalAdService::kAdvertSeconds - advert.secondsShown);
  const int seconds = static_cast<int>(std::ceil(left - 1e-6));
  std::string count;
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
  const PixelRect pill{Vec2(U(40.0f), screen.y - U(170.0f)), Vec2(U(440.0f), screen.y - U(60.0f))};
  PlateStyle pillStyle;
  pillStyle.top = pillStyle.bottom = Vec4(0.0f, 0.0f, 0.0f, 0.45f);
  pillStyle.radius = pill.size().y * 0.5f;
  b_.Plate(pill, pillStyle);
  Text(count, Inset(pill, U(14.0f)), U(48.0f), {Vec4(1.0f)});

  // The close control: a cross once it works, until then a dimmed disc with the seconds left.
  const PixelRect close = engine::AdvertCloseControl(fit_);
  const float h = close.size().y;
  PlateStyle disc;
  disc.radius = h * 0.5f;
  disc.borderWidth = std::max(1.5f, 0.06f * h);
  if (advert.closable) {
    disc.top = Vec4(0.15f, 0.12f, 0.10f, 0.85f);
    disc.bottom = Vec4(0.05f, 0.04f, 0.03f, 0.85f);
    disc.border = Vec4(1.0f);
    b_.Plate(close, disc);
    IconAt(Icon::Close, close.centre(), 0.5f * h);
  } else {
    disc.top = disc.bottom = Vec4(0.0f, 0.0f, 0.0f, 0.35f);
    disc.border = Vec4(1.0f, 1.0f, 1.0f, 0.35f);
    b_.Plate(close, disc);
    Text(std::to_string(seconds), Inset(close, 0.25f * h), 0.45f * h, {Vec4(1.0f, 1.0f, 1.0f, 0.7f)});
  }
}

}  // namespace

PixelRect LabelInk(const engine::Text& text, const PixelRect& r, float scale, const TextAtlas& font) {
  const std::string& name = text.gameObject().name;
  if (Ends(name, "Gold Label") || Ends(name, "Key Label")) {
    // The icon overhangs the chip's left end; the chip ends a little after the number.
    const float h = r.size().y * 0.78f;
    const float left = r.min.x + h * 0.35f;
    const float textStart = left + h * 1.15f * 0.75f;
    const float room = r.max.x - h * 0.4f - textStart;
    const float width = std::min(room, font.Measure(text.text, text.fontSize * scale * 1.1f));
    const float right = std::clamp(textStart + width + h * 0.4f, left + h * 2.2f, r.max.x);
    return {Vec2(left, r.centre().y - h * 0.5f), Vec2(right, r.centre().y + h * 0.5f)};
  }
  if (name == "Score Label") {
    const float width = std::min(r.size().x, font.Measure(text.text, text.fontSize * scale * 1.5f));
    const float h = std::min(r.size().y, text.fontSize * scale * 1.5f);
    return Around(r.centre(), Vec2(width, h));
  }
  return r;
}

void PaintInterface(engine::Engine& engine, const engine::CanvasFit& fit, const TextAtlas& font, const IconAtlas& icons,
                    const engine::UiWords& words, UiBatch& batch) {
  Painter painter(engine, fit, font, icons, words, batch);
  painter.Widgets();
  if (const auto* ads = dynamic_cast<const engine::LocalAdService*>(&engine.ads())) {
    if (ads->banner().shown) painter.Banner(ads->banner());
    if (ads->advert()) painter.Advert(*ads->advert());
  }
}

}  // namespace render
