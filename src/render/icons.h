// icons.h: the interface's icons, drawn once on the CPU into one premultiplied RGBA atlas from
// signed distances (coins, the ankh key, play, pause, gear, close, arrows, lock, advert, ...),
// and below them the cast's pictures (portraits.h): each dance's dancer in cells of the icons'
// size, each look's head and shoulders in bigger ones. White icons are tinted when drawn;
// coloured ones and the pictures are drawn with a white tint.
// Depends on: engine/math.h.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace render {

enum class Icon {
  Coin,
  Ankh,
  Play,
  Pause,
  Gear,
  Close,
  ArrowLeft,
  ArrowRight,
  Lock,
  Video,
  Check,
  Figure,
  Note,
  Home,
  Retry,
  Speaker,
  Pyramid,
  Sun,
  Fingertip,
  ArrowUp,
  ArrowDown,
  Count
};
inline constexpr int kIconCount = static_cast<int>(Icon::Count);

struct IconAtlas {
  static constexpr int kCell = 128;  // pixels per icon, square
  static constexpr int kColumns = 6;
  static constexpr int kPortraitCell = 256;  // a look's head and shoulders: big on the shop's screen
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // premultiplied, rows bottom first as GL takes them

  // A square of the atlas, in pixels.
  struct Cell {
    int x = 0, y = 0, size = 0;
  };
  static Cell IconCell(Icon icon);
  static Cell DanceCell(int dance);    // 0 to 15
  static Cell PortraitCell(int look);  // 0 to 8

  // A cell's texture rectangle, inset half a pixel.
  engine::Vec2 uv0(const Cell& cell) const;
  engine::Vec2 uv1(const Cell& cell) const;
  engine::Vec2 uv0(Icon icon) const { return uv0(IconCell(icon)); }
  engine::Vec2 uv1(Icon icon) const { return uv1(IconCell(icon)); }
};

IconAtlas BuildIconAtlas();
// One icon alone, `size` pixels square, as the atlas has it (premultiplied, rows bottom first).
std::vector<std::uint8_t> PaintIcon(Icon icon, int size);

// For a host that has a moment to spare before the renderer starts (the web page, while the
// browser reads its storage): the atlas painted now and kept, which TakeIconAtlas() then hands
// over; without it, TakeIconAtlas() paints it there and then.
const IconAtlas& PaintIconAtlasAhead();
// Or the pixels of an atlas this very build painted before (the page keeps them between
// visits): false, keeping nothing, when they are not of the atlas's size.
bool KeepIconAtlasAhead(std::vector<std::uint8_t> rgba);
IconAtlas TakeIconAtlas();

}  // namespace render
