// app_icon.h: the game's icon outside the game: the ankh key icon (render/icons.h) on a
// sandstone disc, painted at any size, for the desktop file's icons (ankh-desktop-icon) and the
// window's own icon, so that the two are one picture.
// Depends on: render/icons.h.
#pragma once

#include <cstdint>
#include <vector>

namespace app {

// `size` x `size` straight (not premultiplied) RGBA, rows top first, as PNG files and GLFW take
// them.
std::vector<std::uint8_t> PaintAppIcon(int size);

}  // namespace app
