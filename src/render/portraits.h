// portraits.h: the cast's pictures for the interface, rendered once on the CPU from the very
// part meshes, looks and poses the scene draws (figures.h, poses.h): each look's head and
// shoulders for the shop's tiles and its big portrait, and each dance as its dancer caught in
// the move. Lit as the scene lights the cast, with a dark rim, masked to the circle of the
// square they are painted into, premultiplied. No GL: tests look at the pixels.
// Depends on: figures.h, models.h, poses.h, mesh_builder.h.
#pragma once

#include <cstdint>

namespace render {

inline constexpr int kDancePictureCount = 16;

// The look a dance is named after (the dance shop's table: two dances a look, from the default
// girl on), and which of the two moves it is.
int DancerLook(int dance);
bool IsSecondDance(int dance);

// An RGBA image, premultiplied, rows bottom first, `stride` pixels a row; a square of it.
struct PictureTarget {
  std::uint8_t* rgba = nullptr;
  int stride = 0;
  int x0 = 0, y0 = 0, size = 0;
};

// Look `look`'s head and shoulders, turned a little to the viewer's left.
void PaintPortrait(int look, const PictureTarget& target);
// Dance `dance`'s dancer, whole, at the dance's most telling moment.
void PaintDancer(int dance, const PictureTarget& target);

}  // namespace render
