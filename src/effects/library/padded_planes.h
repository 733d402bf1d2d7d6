// The neighbourhood effects' working copy of the source: separate 8-bit planes (red, green, blue
// or one luminance plane) with a border of `pad` pixels that repeats the edge pixels, so stencil
// loops need no bounds checks and compile to straight, vectorisable code.
#pragma once

#include <cstddef>
#include <cstdint>

#include "effects/library/image_extent.h"
#include "effects/library/scratch_buffer.h"

namespace vantor::gpx {

struct PaddedPlanes {
  int width = 0;  // of the image, without the border
  int height = 0;
  int pad = 0;
  int stride = 0;  // width + 2 pad
  std::uint8_t* plane[3] = {nullptr, nullptr, nullptr};

  // Points at image pixel (0, y) of plane c; x may run from -pad to width - 1 + pad.
  std::uint8_t* Row(int c, int y) const {
    return plane[c] + static_cast<std::ptrdiff_t>(y + pad) * stride + pad;
  }
};

// Red, green and blue planes of src's extent in storage.
PaddedPlanes SplitColorPlanes(const GpxImage& src, FilterExtent extent, int pad,
                              ScratchBuffer<std::uint8_t>& storage);
// One luminance plane (plane[0]) of src's extent in storage.
PaddedPlanes SplitLuminancePlane(const GpxImage& src, FilterExtent extent, int pad,
                                 ScratchBuffer<std::uint8_t>& storage);

}  // namespace vantor::gpx
