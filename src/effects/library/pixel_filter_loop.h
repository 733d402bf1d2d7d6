// The one row loop behind every per-pixel colour filter: the filter is an inline callable from
// pixel to pixel, so the compiler sees the whole loop and can unroll or vectorise it.
#pragma once

#include <cstdint>

#include "effects/library/image_extent.h"
#include "effects/library/vector_level.h"

namespace vantor::gpx {

template <typename PixelFilter>
inline void FilterRows(const GpxImage& dst, const GpxImage& src, FilterExtent extent, const PixelFilter& filter) {
  for (int y = 0; y < extent.height; ++y) {
    const std::uint32_t* in = RowOf(src, y);
    std::uint32_t* out = RowOf(dst, y);
    for (int x = 0; x < extent.width; ++x) out[x] = filter(in[x]);
  }
}

#ifdef VANTOR_HAS_AVX2_CODE
// The same loop compiled for AVX2, which gives the vectoriser eight lanes and 32-bit multiplies
// (SSE2 has to emulate those); integer filters give the same bits either way.
template <typename PixelFilter>
VANTOR_TARGET_AVX2 void FilterRowsAvx2(const GpxImage& dst, const GpxImage& src, FilterExtent extent,
                                       const PixelFilter& filter) {
  FilterRows(dst, src, extent, filter);  // inlined here, so compiled for AVX2
}
#endif

template <typename PixelFilter>
inline void ApplyPixelFilter(const GpxImage& dst, const GpxImage& src, FilterExtent extent,
                             const PixelFilter& filter) {
#ifdef VANTOR_HAS_AVX2_CODE
  // A filter may bring rows of its own for AVX2 (the tone table does).
  if (LibraryVectorLevel() == platform::SimdLevel::Avx2) {
    if constexpr (requires { filter.RowsAvx2(dst, src, extent); }) return filter.RowsAvx2(dst, src, extent);
    else return FilterRowsAvx2(dst, src, extent, filter);
  }
#endif
  FilterRows(dst, src, extent, filter);
}

// Validates the pair, runs the filter and reports the outcome the way every entry does.
template <typename PixelFilter>
inline std::int32_t RunPixelFilter(const GpxImage& dst, const GpxImage& src, std::int32_t& status,
                                   const PixelFilter& filter) {
  FilterExtent extent;
  const std::int32_t code = CommonExtent(dst, src, extent);
  if (code == kGpxOk) ApplyPixelFilter(dst, src, extent, filter);
  return Report(status, code);
}

}  // namespace vantor::gpx
