// interface_painter.cpp: the walk of interface_painter.h: which widget is painted how, the
// extent of each panel's plate, the labels' text and the lists' sizes; the plates, hints and
// adverts themselves are painted by plates_painter.h, hint_painter.h and advert_painter.h.
// Depends on: interface_painter.h, brush.h, plates_painter.h, hint_painter.h, advert_painter.h,
// ui_looks.h, engine (widgets, house adverts).
#include "render/interface_painter.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "engine/local_ad_service.h"
#include "engine/widgets.h"
#include "render/advert_painter.h"
#include "render/brush.h"
#include "render/hint_painter.h"
#include "render/plates_painter.h"
#include "render/ui_looks.h"

namespace render {
namespace {

using engine::IsBacking;
using engine::PixelRect;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// The exact float comparison is deliberate: an anchor of one half is exact in binary. Collect()
// uses this test to choose what a plate must enclose, and Label() to choose which text is inked on
// it.
bool Centred(const engine::Widget& w) { return w.rect.anchor == Vec2(0.5f, 0.5f); }

// The length is compared first because substr() with a start past the end would throw; a name
// shorter than the ending simply fails.
bool Ends(const std::string& s, std::string_view p) {
  return s.size() >= p.size() && std::string_view(s).substr(s.size() - p.size()) == p;
}

// A shown label on the button's own object's children, which then says what the button is.
const engine::Text* OwnLabel(const engine::GameObject& button) {
  // Only direct children are looked at, and the first active one with words wins, so the order of
  // the children matters when a button has several labels.
  for (const engine::GameObject* child : button.children())
    if (child->activeSelf())
      if (const auto* text = child->GetComponent<engine::Text>(); text && !text->text.empty()) return text;
  return nullptr;
}

// Paints one state of the interface. Widgets() fills `shown_` before painting anything;
// PanelPlate() then records plates that PanelOf() and Label() look up, so a panel's backing has to
// come before its labels in draw order. It holds references only, so the engine, words and brush
// must outlive it.
class Painter {
 public:
  Painter(engine::Engine& engine, const engine::UiWords& words, Brush& brush)
      : engine_(engine), fit_(brush.fit), words_(words), brush_(brush) {}

  void Widgets();

 private:
  float U(float units) const { return brush_.U(units); }
  void Sprite(const engine::Image& image, const PixelRect& r);
  void PanelPlate(const engine::GameObject& panel, const engine::Image& backing);
  void Label(const engine::Text& text, const PixelRect& r);
  float RowSize(const engine::Text& text, float px, float room);
  void Chip(const engine::Text& text, const PixelRect& r, Icon icon);
  const engine::GameObject* PanelOf(const engine::GameObject& object) const;
  void Collect(const engine::GameObject& object, PixelRect& bounds, bool& any) const;

  engine::Engine& engine_;
  const engine::CanvasFit& fit_;
  const engine::UiWords& words_;
  Brush& brush_;
  std::set<std::string, std::less<>> shown_;  // the sprites on the screen: price tags lock tiles, marks mark them
  // Final plate of each panel painted so far, keyed by the panel's object. A panel with no centred
  // contents gets no entry.
  std::map<const engine::GameObject*, PixelRect> plates_;
  // The parent is part of the key, so lists of the same name under different parents are sized
  // apart.
  std::map<std::pair<const engine::GameObject*, std::string>, float> rowSizes_;  // per list
};

void Painter::Sprite(const engine::Image& image, const PixelRect& placed) {
  const Look look = LookFor(image.sprite, words_);
  if (!Drawn(look, shown_)) return;
  // Null for a plain image, which then counts as neither pressed nor disabled.
  const auto* button = dynamic_cast<const engine::Button*>(&image);
  const bool pressed = button && button->pressed();
  const bool disabled = button && !button->interactable;
  switch (look.shape) {
    case Shape::Button:
    case Shape::RoundButton: return PaintButton(brush_, look, placed, OwnLabel(image.gameObject()), pressed, disabled);
    case Shape::Tile: return PaintTile(brush_, look, placed, pressed, shown_.count(look.lockKey) != 0);
    case Shape::PriceTag: return PaintPriceTag(brush_, look, placed);
    case Shape::Mark: return PaintMark(brush_, look, placed);
    case Shape::Hint: return PaintHint(brush_, look, placed, engine_.UnscaledTime());
    case Shape::Portrait: return PaintPortrait(brush_, look, placed);
    case Shape::Fallback: return PaintPlainPlate(brush_, image, placed, pressed);
  }
}

// Walks the whole subtree below `object`, joining the placed rectangles of its centred widgets.
// `bounds` means something only once `any` is true, and both are carried through the recursion.
void Painter::Collect(const engine::GameObject& object, PixelRect& bounds, bool& any) const {
  for (const engine::GameObject* child : object.children()) {
    // Skipping a child here also skips everything beneath it, so hidden or dying branches do not
    // stretch the plate.
    if (!child->activeSelf() || child->IsDestroyPending()) continue;
    for (const auto& component : child->components())
      if (const auto* w = dynamic_cast<const engine::Widget*>(component.get()); w && Centred(*w) && !IsBacking(*w)) {
        const PixelRect r = fit_.Place(*w);
        // The first rectangle replaces `bounds` instead of joining it, so the starting value never
        // counts towards the extent.
        bounds = any ? PixelRect{glm::min(bounds.min, r.min), glm::max(bounds.max, r.max)} : r;
        any = true;
      }
    Collect(*child, bounds, any);
  }
}

void Painter::PanelPlate(const engine::GameObject& panel, const engine::Image& backing) {
  // The screen behind is dimmed, in the backing's colour.
  brush_.batch.Flat({Vec2(0.0f), fit_.screen}, backing.color * Vec4(1.0f, 1.0f, 1.0f, 0.85f), backing.color);
  PixelRect bounds;
  bool any = false;
  Collect(panel, bounds, any);
  // With nothing centred to enclose, the panel only dims the screen; its labels then find no plate
  // in PanelOf().
  if (!any) return;
  const std::string title = engine::Said(words_.titles, panel.name);
  // Padding around the contents, room for a title, and no narrower than a prompt needs.
  bounds = {bounds.min - Vec2(U(60.0f)), bounds.max + Vec2(U(60.0f), U(title.empty() ? 60.0f : 200.0f))};
  const Vec2 minimum(U(720.0f), U(420.0f));
  // Half the shortfall goes on each side, keeping the plate centred on its contents: 500 units of
  // contents become 620 with padding, 100 short of 720, so 50 are added left and right. A side
  // already long enough gives a negative value, cut to zero.
  const Vec2 grow = glm::max(Vec2(0.0f), (minimum - bounds.size()) * 0.5f);
  bounds = {bounds.min - grow, bounds.max + grow};
  const float margin = U(16.0f);
  // Done last, so that staying 16 units inside the screen wins over both the padding and the
  // minimum size.
  bounds = {glm::max(bounds.min, Vec2(margin)), glm::min(bounds.max, fit_.screen - Vec2(margin))};
  plates_[&panel] = bounds;

  PaintPanelPlate(brush_, bounds, title);
}

// Climbs from the parent, so the nearest enclosing plate is found and the object itself is never
// tested.
const engine::GameObject* Painter::PanelOf(const engine::GameObject& object) const {
  for (const engine::GameObject* o = object.parent(); o; o = o->parent())
    if (plates_.count(o)) return o;
  return nullptr;
}

// The plate comes from LabelInk(), which leaves room for the icon and number by the same factors
// used here (1.15, 0.75, 0.4 and 1.1). Change them in both places, or the number no longer fits
// its chip.
void Painter::Chip(const engine::Text& text, const PixelRect& r, Icon icon) {
  const PixelRect chip = LabelInk(text, r, fit_.scale, brush_.font);
  const float h = chip.size().y;
  PlateStyle style;
  style.top = Vec4(0.12f, 0.08f, 0.04f, 0.55f);
  style.bottom = Vec4(0.05f, 0.03f, 0.02f, 0.6f);
  style.border = Vec4(0.9f, 0.68f, 0.25f, 0.9f);
  style.radius = h * 0.5f;
  style.borderWidth = std::max(1.0f, 0.05f * h);
  brush_.batch.Plate(chip, style);
  const float iconSize = h * 1.15f;
  brush_.IconAt(icon, Vec2(chip.min.x + iconSize * 0.2f, chip.centre().y), iconSize);
  brush_.Text(text.text, {Vec2(chip.min.x + iconSize * 0.75f, chip.min.y), Vec2(chip.max.x - h * 0.4f, chip.max.y)},
              U(text.fontSize) * 1.1f, {Vec4(1.0f), kDarkRim, 0.14f, false}, Align::Left);
}

// The first matching case wins, so the order counts: counters come before the test for empty text
// and keep their chip without a number, and a button's label inside a panel is treated as the
// button's, not as ink on the plate.
void Painter::Label(const engine::Text& text, const PixelRect& r) {
  const std::string& name = text.gameObject().name;
  if (Ends(name, "Gold Label")) return Chip(text, r, Icon::Coin);
  if (Ends(name, "Key Label")) return Chip(text, r, Icon::Ankh);
  if (text.text.empty()) return;
  float px = U(text.fontSize);
  if (name == "Score Label") {
    brush_.Text(text.text, r, px * 1.5f, {Vec4(1.0f), kDarkRim, 0.2f, true});
    return;
  }
  if (Ends(name, "Title")) {
    // On a plate the title may spread across the plate's width less 60 units a side, but keeps the
    // height of its own rectangle.
    PixelRect box = r;
    if (const engine::GameObject* panel = PanelOf(text.gameObject())) {
      const PixelRect& plate = plates_.at(panel);
      box = {Vec2(plate.min.x + U(60.0f), r.min.y), Vec2(plate.max.x - U(60.0f), r.max.y)};
    }
    brush_.Text(text.text, box, px * 1.7f, {kGoldText, Opaque(Vec3(0.36f, 0.2f, 0.06f)), 0.2f, true});
    return;
  }
  if (const engine::GameObject* owner = text.gameObject().parent()) {
    if (const auto* button = owner->GetComponent<engine::Button>()) {
      // A button's own label (a toggle's state): beside the button's icon, in its colours.
      const PixelRect b = fit_.Place(*button);
      const float h = b.size().y;
      const Look look = LookFor(button->sprite, words_);
      // For a button 100 pixels high, the text starts 95 pixels in when there is an icon and 25
      // when there is none. Its size also follows the button's height, not the label's font size.
      const float left = look.icon ? b.min.x + 0.95f * h : b.min.x + 0.25f * h;
      brush_.Text(text.text, {Vec2(left, b.min.y), Vec2(b.max.x - 0.25f * h, b.max.y)}, 0.36f * h,
                  {Vec4(1.0f), Opaque(look.colour * 0.3f, 0.95f), 0.16f, false});
      return;
    }
  }
  if (const engine::GameObject* panel = PanelOf(text.gameObject()); panel && Centred(text)) {
    // Ink on the papyrus, as wide as the plate allows; a list's rows all at the size the
    // longest needs, so that the list reads evenly.
    const PixelRect& plate = plates_.at(panel);
    const PixelRect box{Vec2(plate.min.x + U(70.0f), r.min.y), Vec2(plate.max.x - U(70.0f), r.max.y)};
    brush_.Text(text.text, box, RowSize(text, px * 1.1f, box.size().x), {kInk});
    return;
  }
  brush_.Text(text.text, r, px, {Opaque(Vec3(text.color)), kDarkRim, 0.16f, true});
}

// "Best Run 3" is a row of the list "Best Run ": a name ending in a number after a space.
std::string_view ListOf(std::string_view name) {
  // "Best Run 12" steps back over "12" and gives "Best Run ", space included; "Run3", "Title" and
  // "42" give an empty view. The result points into `name`, which must outlive it.
  std::size_t end = name.size();
  while (end > 0 && name[end - 1] >= '0' && name[end - 1] <= '9') --end;
  if (end == name.size() || end == 0 || name[end - 1] != ' ') return {};
  return name.substr(0, end);
}

// Works out one size for a whole list when its first row is painted and keeps it in `rowSizes_`;
// later rows get that size whatever `px` and `room` they bring. Text that is not a list row keeps
// `px`.
float Painter::RowSize(const engine::Text& text, float px, float room) {
  const std::string_view list = ListOf(text.gameObject().name);
  const engine::GameObject* parent = text.gameObject().parent();
  if (list.empty() || !parent || room <= 0.0f) return px;
  const auto key = std::make_pair(parent, std::string(list));
  if (const auto known = rowSizes_.find(key); known != rowSizes_.end()) return known->second;
  float size = px;
  for (const engine::GameObject* row : parent->children())
    if (const auto* t = row->GetComponent<engine::Text>(); t && row->activeSelf() && ListOf(row->name) == list) {
      const float w = brush_.Width(t->text, px);
      // Rows only ever shrink the size: at 40 pixels with 600 of room, a row 800 wide asks for 30,
      // and a second one 640 wide asks for 37.5 and leaves it at 30.
      if (w > room) size = std::min(size, px * room / w);
    }
  rowSizes_[key] = size;
  return size;
}

void Painter::Widgets() {
  const std::vector<engine::Widget*> widgets = engine::WidgetsInDrawOrder(engine_);
  // A separate pass, because whether a sprite is drawn or a tile is locked can depend on another
  // sprite that comes later in the draw order.
  for (const engine::Widget* widget : widgets)
    if (const auto* image = dynamic_cast<const engine::Image*>(widget); image && !image->sprite.empty())
      shown_.insert(image->sprite);

  for (const engine::Widget* widget : widgets) {
    const PixelRect r = fit_.Place(*widget);
    if (const auto* text = dynamic_cast<const engine::Text*>(widget)) {
      Label(*text, r);
    } else if (const auto* image = dynamic_cast<const engine::Image*>(widget)) {
      // A backing without a sprite stands for its whole panel; any other image is painted by the
      // look of its sprite.
      if (image->sprite.empty() && IsBacking(*image)) PanelPlate(image->gameObject(), *image);
      else Sprite(*image, r);
    }
  }
}

}  // namespace

// Chip() paints into this same rectangle, so the area reported here and the one drawn agree for
// the counters.
PixelRect LabelInk(const engine::Text& text, const PixelRect& r, float scale, const TextAtlas& font) {
  const std::string& name = text.gameObject().name;
  if (Ends(name, "Gold Label") || Ends(name, "Key Label")) {
    // The icon overhangs the chip's left end; the chip ends a little after the number.
    const float h = r.size().y * 0.78f;
    const float left = r.min.x + h * 0.35f;
    const float textStart = left + h * 1.15f * 0.75f;
    const float room = r.max.x - h * 0.4f - textStart;
    const float width = std::min(room, font.Measure(text.text, text.fontSize * scale * 1.1f));
    // The chip is at least 2.2 times as wide as high and stays within the placed rectangle. In a
    // 300 by 100 rectangle h is 78 and the text starts at about 95: a number 100 wide ends the
    // chip near 226, while one 60 wide is held at the minimum, near 199. std::clamp needs its
    // lower bound no higher than its upper, so the rectangle must be about twice as wide as high.
    const float right = std::clamp(textStart + width + h * 0.4f, left + h * 2.2f, r.max.x);
    return {Vec2(left, r.centre().y - h * 0.5f), Vec2(right, r.centre().y + h * 0.5f)};
  }
  if (name == "Score Label") {
    // The factor 1.5 matches the size Label() draws the score at; a longer score is cut to the
    // placed rectangle.
    const float width = std::min(r.size().x, font.Measure(text.text, text.fontSize * scale * 1.5f));
    const float h = std::min(r.size().y, text.fontSize * scale * 1.5f);
    return Around(r.centre(), Vec2(width, h));
  }
  return r;
}

void PaintInterface(engine::Engine& engine, const engine::CanvasFit& fit, const TextAtlas& font, const IconAtlas& icons,
                    const engine::UiWords& words, UiBatch& batch) {
  Brush brush(fit, font, icons, batch);
  Painter(engine, words, brush).Widgets();
  // Banner and advert are painted only when the engine's ad service is the local one; with another
  // kind the cast gives null and the widgets are all there is.
  if (const auto* ads = dynamic_cast<const engine::LocalAdService*>(&engine.ads())) {
    if (ads->banner().shown) PaintBanner(brush);
    if (ads->advert()) PaintAdvert(brush, *ads->advert());
  }
}

}  // namespace render
