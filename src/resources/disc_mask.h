// The disc mask of the effect animation: a black disc inscribed in the rectangle (touching all
// four sides) on white, drawn in code at whatever pixel size the disc has on this screen. Its
// white has every bit set, so masking leaves the unused fourth byte of a pixel alone as well.
#pragma once

#include <utility>
#include <vector>

#include "gfx/surface.h"

namespace vantor::resources {

inline constexpr gfx::Pixel kDiscMaskInside = 0x00000000;
inline constexpr gfx::Pixel kDiscMaskOutside = 0xFFFFFFFF;

// A pixel is inside when its centre lies inside the inscribed ellipse (a disc when square).
// Sizes of 0 or less give an empty surface.
gfx::Surface MakeDiscMask(int widthPx, int heightPx);
// Per row of the mask, the columns [first, second) of its first black run ({0, 0} for none).
std::vector<std::pair<int, int>> BlackRunsOf(const gfx::Surface& mask);

}  // namespace vantor::resources
