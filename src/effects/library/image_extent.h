// Checks a dst/src pair and gives the extent both share (the smaller width and height), plus row
// access. A 0 x 0 image is valid and simply has nothing to filter.
#pragma once

#include <cstddef>
#include <cstdint>

#include "effects/library/effect_library.h"
#include "effects/library/gpx_image.h"

namespace vantor::gpx {

struct FilterExtent {
  int width = 0;
  int height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
};

inline bool IsUsableImage(const GpxImage& image) {
  if (image.width < 0 || image.height < 0) return false;
  if (image.width == 0 || image.height == 0) return true;
  return image.pixels != nullptr && image.stride >= image.width;
}

// kGpxOk and the shared extent, or kGpxBadImage.
inline std::int32_t CommonExtent(const GpxImage& dst, const GpxImage& src, FilterExtent& extent) {
  if (!IsUsableImage(dst) || !IsUsableImage(src)) return kGpxBadImage;
  extent.width = dst.width < src.width ? dst.width : src.width;
  extent.height = dst.height < src.height ? dst.height : src.height;
  return kGpxOk;
}

inline std::uint32_t* RowOf(const GpxImage& image, int y) {
  return image.pixels + static_cast<std::ptrdiff_t>(y) * image.stride;
}

inline std::int32_t Report(std::int32_t& status, std::int32_t code) {
  status = code;
  return code;
}

}  // namespace vantor::gpx
