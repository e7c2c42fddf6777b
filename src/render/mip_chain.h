// mip_chain.h: the smaller levels of a texture made on the CPU by averaging 2 x 2 blocks, so a
// texture's mip levels cost no trip through the GPU (on the software rasteriser, generating
// them took a tenth of a second of the start).
// Depends on: nothing but the standard library.
#pragma once

#include <cstdint>
#include <vector>

namespace render {

// An RGBA image of even width and height, premultiplied (so plain averages are right), at half
// the size.
std::vector<std::uint8_t> HalveRgba(const std::vector<std::uint8_t>& rgba, int width, int height);

}  // namespace render
