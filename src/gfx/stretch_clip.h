// How GDI on DIB sections clips one axis of a stretch, which only matters when the source
// rectangle leaves its bitmap: the visible source is mapped onto the destination (rounding towards
// zero, one pixel of slack each way) and back, and when exactly one rectangle is mirrored the
// destination origin moves so that the destination "isn't flipped" (GDI's own words for it).
#pragma once

#include <cstdint>

namespace vantor::gfx {

struct StretchClip {
  bool empty = true;
  std::int64_t dstOrigin = 0;            // the origin the pixel choice then walks from
  std::int64_t dstFirst = 0, dstEnd = 0;  // destination pixels that may be drawn
  std::int64_t srcFirst = 0, srcEnd = 0;  // source pixels that may be read
};

StretchClip ClipStretchAxis(int dOrigin, int dSize, int dstLimit, int sOrigin, int sSize, int srcLimit);

}  // namespace vantor::gfx
