// screen_layout.cpp: the canvas fit and widget placement of screen_layout.h.
// Depends on: screen_layout.h, engine.h, local_ad_service.h.
#include "engine/screen_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/local_ad_service.h"

namespace engine {

namespace {

// The close control of a full-screen advert, as a widget of the canvas.
constexpr WidgetRect kAdvertClose{Vec2(1.0f, 1.0f), Vec2(-110.0f, -110.0f), Vec2(150.0f, 150.0f)};

void Gather(GameObject& object, const GameObject* heldBack, std::vector<Widget*>& out) {
  if (!object.activeSelf() || object.IsDestroyPending() || &object == heldBack) return;
  for (const auto& component : object.components())
    if (auto* widget = dynamic_cast<Widget*>(component.get())) out.push_back(widget);
  for (GameObject* child : object.children()) Gather(*child, heldBack, out);
}

}  // namespace

bool IsBacking(const Widget& widget) {
  return std::abs(widget.rect.size.x) >= kCanvasWidth && std::abs(widget.rect.size.y) >= kCanvasHeight;
}

std::vector<Widget*> WidgetsInDrawOrder(Engine& engine) {
  std::vector<Widget*> out;
  const GameObject* heldBack = engine.BeatHeld();
  for (const auto& object : engine.objects())
    if (!object->parent()) Gather(*object, heldBack, out);
  return out;
}

CanvasFit::CanvasFit(int width, int height, bool bannerShown) {
  const float w = static_cast<float>(std::max(width, 1));
  const float h = static_cast<float>(std::max(height, 1));
  screen = Vec2(w, h);
  // Portrait: the canvas's width across (a taller phone shows more height). Landscape: the
  // panels' height up and down (the screen is then far wider than the canvas).
  scale = std::min(w / kCanvasWidth, h / (w > h ? kLandscapeHeight : kCanvasHeight));
  if (bannerShown) bottomLift = kBannerLift;
}

PixelRect CanvasFit::Place(const WidgetRect& rect) const {
  const Vec2 size = glm::abs(rect.size);
  if (size.x >= kCanvasWidth && size.y >= kCanvasHeight) return {Vec2(0.0f), screen};  // a backing
  Vec2 offset = rect.offset;
  if (rect.anchor.y <= 0.0f) offset.y += bottomLift;
  Vec2 centre = rect.anchor * screen + offset * scale;
  const Vec2 half = size * (0.5f * scale);
  // Pushed back onto the screen where it would stick out of it (a wide button near a corner).
  for (int axis = 0; axis < 2; ++axis)
    if (2.0f * half[axis] <= screen[axis])
      centre[axis] = std::clamp(centre[axis], half[axis], screen[axis] - half[axis]);
  return {centre - half, centre + half};
}

PixelRect CanvasFit::PlaceControl(const WidgetRect& rect) const {
  PixelRect r = Place(rect);
  const float least = kMinControlShare * std::min(screen.x, screen.y);
  const float shorter = std::min(r.size().x, r.size().y);
  if (shorter >= least || shorter <= 0.0f) return r;
  // Grown about its centre keeping its shape, so its label keeps its room, then kept on the
  // screen like any widget.
  const Vec2 half = r.size() * (0.5f * least / shorter);
  Vec2 centre = r.centre();
  for (int axis = 0; axis < 2; ++axis)
    if (2.0f * half[axis] <= screen[axis])
      centre[axis] = std::clamp(centre[axis], half[axis], screen[axis] - half[axis]);
  return {centre - half, centre + half};
}

PixelRect CanvasFit::Place(const Widget& widget) const {
  return dynamic_cast<const Button*>(&widget) ? PlaceControl(widget.rect) : Place(widget.rect);
}

PixelRect BannerStrip(const CanvasFit& fit) {
  const Vec2 half = kBannerSize * (0.5f * fit.scale);
  const float x = fit.screen.x * 0.5f;
  return {Vec2(x - half.x, 0.0f), Vec2(x + half.x, 2.0f * half.y)};
}

PixelRect AdvertCloseControl(const CanvasFit& fit) { return fit.PlaceControl(kAdvertClose); }

CanvasFit ScreenFit(Engine& engine, int width, int height) {
  const auto* ads = dynamic_cast<const LocalAdService*>(&engine.ads());
  return CanvasFit(width, height, ads && ads->banner().shown);
}

}  // namespace engine
