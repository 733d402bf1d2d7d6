// Whether two blocks of pixels, each inside its surface, share memory: the same surface, or two
// surfaces wrapping the same bytes. Compares address ranges from first to last pixel, which may
// report an overlap for interleaved rows that touch none of the same pixels (a harmless copy).
#pragma once

#include <functional>

#include "gfx/surface.h"

namespace vantor::gfx {

// A block of a surface: x, y, w, h with w, h > 0, fully inside the surface.
struct Block {
  const Surface& surface;
  int x, y, w, h;
};

inline bool BlocksShareMemory(const Block& a, const Block& b) {
  const Pixel* aFirst = a.surface.row(a.y) + a.x;
  const Pixel* aEnd = a.surface.row(a.y + a.h - 1) + a.x + a.w;
  const Pixel* bFirst = b.surface.row(b.y) + b.x;
  const Pixel* bEnd = b.surface.row(b.y + b.h - 1) + b.x + b.w;
  return std::less<const Pixel*>()(aFirst, bEnd) && std::less<const Pixel*>()(bFirst, aEnd);
}

}  // namespace vantor::gfx
