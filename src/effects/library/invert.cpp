// Effect 9, invert as a threshold: channel values v with 255 v >= 256 p become 255 - v, so p 0 is
// the full negative and 255 (or more) the untouched picture; p below 0 counts as 0.
#include <algorithm>

#include "effects/library/effect_library.h"
#include "effects/library/pixel_channels.h"
#include "effects/library/pixel_filter_loop.h"

namespace vantor::gpx {

std::int32_t GPX_Invert(GpxImage dst, GpxImage src, std::int32_t p, std::int32_t& status) {
  const int held = std::clamp(p, 0, 255);
  const int from = (256 * held + 254) / 255;  // the smallest v with 255 v >= 256 p
  // A compare and select per channel rather than a table, so the loop vectorises.
  return RunPixelFilter(dst, src, status, [from](std::uint32_t px) {
    const int r = RedOf(px), g = GreenOf(px), b = BlueOf(px);
    return PackRgb(r >= from ? 255 - r : r, g >= from ? 255 - g : g, b >= from ? 255 - b : b);
  });
}

}  // namespace vantor::gpx
