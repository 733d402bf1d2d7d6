// A 256-entry table from luminance to a finished pixel (sepia, metallic): the colour filters that
// first reduce the picture to its brightness and then colour it.
#pragma once

#include <cstdint>

#include "effects/library/image_extent.h"
#include "effects/library/pixel_channels.h"
#include "platform/simd_level.h"

namespace vantor::gpx {

struct ToneTable {
  std::uint32_t pixel[256];

  std::uint32_t operator()(std::uint32_t p) const { return pixel[LuminanceOf(p)]; }

#ifdef VANTOR_HAS_AVX2_CODE
  // The pixel loop's AVX2 rows: eight luminances at a time, then the table read per pixel (the
  // vectoriser cannot split the two).
  void RowsAvx2(const GpxImage& dst, const GpxImage& src, FilterExtent extent) const;
#endif
};

}  // namespace vantor::gpx
