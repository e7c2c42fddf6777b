// icons.h: the interface's icons, drawn once on the CPU into one premultiplied RGBA atlas from
// signed distances (coins, the ankh key, play, pause, gear, close, arrows, lock, advert, ...).
// White icons are tinted when drawn; coloured ones are drawn with a white tint.
// Depends on: engine/math.h.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace render {

enum class Icon {
  Coin, Ankh, Play, Pause, Gear, Close, ArrowLeft, ArrowRight, Lock, Video, Check, Figure, Note,
  Home, Retry, Speaker, Pyramid, Sun, Count
};
inline constexpr int kIconCount = static_cast<int>(Icon::Count);

struct IconAtlas {
  static constexpr int kCell = 128;   // pixels per icon, square
  static constexpr int kColumns = 6;
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // premultiplied, rows bottom first as GL takes them

  // The icon's texture rectangle, inset half a pixel.
  engine::Vec2 uv0(Icon icon) const;
  engine::Vec2 uv1(Icon icon) const;
};

IconAtlas BuildIconAtlas();

}  // namespace render
