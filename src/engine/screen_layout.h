// screen_layout.h: where a widget of the 1080 x 1920 reference canvas lands in the window.
// Anchors are fractions of the real screen, so a top-right button sits in the window's
// top-right corner in landscape too; canvas units scale with the screen: portrait matches the
// canvas's width, landscape matches a height of kLandscapeHeight units. Either way the screen
// is at least 1080 units wide and as tall as the tallest centred panel needs, so what is laid
// out on the canvas stays on the screen, and widgets anchored to opposite edges only move
// apart; a widget that would still stick out of the screen is pushed back onto it. A widget
// at least as large as the canvas (a panel's backing) fills the screen. While
// the banner is shown, widgets anchored to the bottom edge are lifted above it.
// The renderer draws with it and the hosts hit-test with it, so a button is pressed exactly
// where it is drawn.
// Depends on: math.h, widgets.h; in the source engine.h, game_object.h and local_ad_service.h.
#pragma once

#include <vector>

#include "engine/math.h"
#include "engine/widgets.h"

namespace engine {

class Engine;

inline constexpr float kCanvasWidth = 1080.0f;
inline constexpr float kCanvasHeight = 1920.0f;
// The height a landscape screen shows, in canvas units: room for the tallest centred panel
// (the character selection, about 1330 units with its portrait row) and its plate's title;
// fitting all 1920 units would make the landscape interface smaller than it needs to be.
inline constexpr float kLandscapeHeight = 1700.0f;
// The bottom banner, in canvas units, and how far bottom-anchored widgets are lifted over it.
inline constexpr Vec2 kBannerSize{960.0f, 150.0f};
inline constexpr float kBannerLift = kBannerSize.y + 20.0f;

// The least a control (a button, an advert's close control) measures on its shorter side, as
// a share of the screen's shorter side: 44 CSS pixels, the least a fingertip hits reliably, on
// a phone 390 CSS pixels across, held either way up. A smaller control is grown to it about
// its centre keeping its shape, where it is drawn and where it is pressed.
inline constexpr float kMinControlShare = 0.115f;

// A rectangle in framebuffer pixels, y up from the bottom left.
struct PixelRect {
  Vec2 min{0.0f};
  Vec2 max{0.0f};
  bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  Vec2 centre() const { return (min + max) * 0.5f; }
  Vec2 size() const { return max - min; }
  bool Overlaps(const PixelRect& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
};

class CanvasFit {
 public:
  float scale = 1.0f;       // pixels per canvas unit
  Vec2 screen{1.0f};        // the framebuffer, pixels
  float bottomLift = 0.0f;  // canvas units that bottom-anchored widgets are raised by

  CanvasFit(int width, int height, bool bannerShown = false);
  PixelRect Place(const WidgetRect& rect) const;
  // A widget's place: a button's grown to the least a control measures (kMinControlShare).
  PixelRect Place(const Widget& widget) const;
  PixelRect PlaceControl(const WidgetRect& rect) const;
  // The screen's size in canvas units.
  Vec2 units() const { return screen / scale; }
  bool landscape() const { return screen.x > screen.y; }
};

// The bottom banner's strip, at the bottom centre.
PixelRect BannerStrip(const CanvasFit& fit);
// A full-screen advert's close control, in the screen's top-right corner.
PixelRect AdvertCloseControl(const CanvasFit& fit);
// Every shown widget in the order it is drawn, back to front: the scene's roots in creation
// order, each object's widgets before its children's, children in their order. The hierarchy
// decides, not creation: a button added to the menu view after a panel was made still lies
// under that panel. What a beat holds back (Engine::Beat) is left out until it ends.
std::vector<Widget*> WidgetsInDrawOrder(Engine& engine);
// A panel's backing: a widget at least as large as the canvas. It fills the screen and takes
// the presses that would reach what lies under it.
bool IsBacking(const Widget& widget);

// The fit of the engine's screen as it is now: lifted over the house banner when it is shown.
CanvasFit ScreenFit(Engine& engine, int width, int height);

}  // namespace engine
