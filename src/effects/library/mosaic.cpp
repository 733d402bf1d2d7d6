// Effect 7, mosaic: square tiles of blockSize pixels from the top-left corner, each filled with
// the rounded mean colour of the pixels it covers (tiles at the right and bottom edges may be
// cut short). blockSize below 1 counts as 1.
#include <algorithm>

#include "effects/library/effect_library.h"
#include "effects/library/image_extent.h"
#include "effects/library/pixel_channels.h"

namespace vantor::gpx {

std::int32_t GPX_Mosaic(GpxImage dst, GpxImage src, std::int32_t blockSize, std::int32_t& status) {
  FilterExtent extent;
  const std::int32_t code = CommonExtent(dst, src, extent);
  if (code != kGpxOk || extent.empty()) return Report(status, code);
  const int largest = extent.width > extent.height ? extent.width : extent.height;
  const int block = std::clamp(blockSize, 1, largest);
  // Means are taken in full before any pixel of the band is written, so dst may be src.
  for (int top = 0; top < extent.height; top += block) {
    const int bottom = top + block < extent.height ? top + block : extent.height;
    for (int left = 0; left < extent.width; left += block) {
      const int right = left + block < extent.width ? left + block : extent.width;
      std::uint64_t r = 0, g = 0, b = 0;
      for (int y = top; y < bottom; ++y) {
        const std::uint32_t* in = RowOf(src, y);
        for (int x = left; x < right; ++x) {
          r += static_cast<std::uint32_t>(RedOf(in[x]));
          g += static_cast<std::uint32_t>(GreenOf(in[x]));
          b += static_cast<std::uint32_t>(BlueOf(in[x]));
        }
      }
      const std::uint64_t count =
          static_cast<std::uint64_t>(bottom - top) * static_cast<std::uint64_t>(right - left);
      const std::uint32_t mean =
          PackRgb(static_cast<int>((r + count / 2) / count), static_cast<int>((g + count / 2) / count),
                  static_cast<int>((b + count / 2) / count));
      for (int y = top; y < bottom; ++y) {
        std::uint32_t* out = RowOf(dst, y);
        for (int x = left; x < right; ++x) out[x] = mean;
      }
    }
  }
  return Report(status, kGpxOk);
}

}  // namespace vantor::gpx
