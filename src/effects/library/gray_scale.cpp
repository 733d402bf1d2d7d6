// Effect 16, grey scale: p -100..100 is the grey amount t = (p + 100) / 200, and each channel
// moves t of the way to the luminance; p outside the range is held to it.
#include <algorithm>

#include "effects/library/effect_library.h"
#include "effects/library/pixel_channels.h"
#include "effects/library/pixel_filter_loop.h"

namespace vantor::gpx {

std::int32_t GPX_GrayScale(GpxImage dst, GpxImage src, std::int32_t p, std::int32_t& status) {
  const int clamped = std::clamp(p, -100, 100);
  const int grey = ((clamped + 100) * 256 + 100) / 200;  // t in 1/256
  const int keep = 256 - grey;
  return RunPixelFilter(dst, src, status, [grey, keep](std::uint32_t px) {
    const int yg = LuminanceOf(px) * grey + 128;
    return PackRgb((RedOf(px) * keep + yg) >> 8, (GreenOf(px) * keep + yg) >> 8,
                   (BlueOf(px) * keep + yg) >> 8);
  });
}

}  // namespace vantor::gpx
