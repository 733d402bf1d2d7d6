// Effect 4, find edges: dark, coloured outlines on white. Each channel becomes 255 minus its
// Sobel strength times a, less 4 b (a noise floor); a and b are held to 0..64.
#include <algorithm>

#include "effects/library/edge_strength.h"
#include "effects/library/effect_library.h"
#include "effects/library/pixel_channels.h"

namespace vantor::gpx {

std::int32_t GPX_FindEdges(GpxImage dst, GpxImage src, std::int32_t a, std::int32_t b, std::int32_t& status) {
  FilterExtent extent;
  const std::int32_t code = CommonExtent(dst, src, extent);
  if (code != kGpxOk || extent.empty()) return Report(status, code);
  const int gain = std::clamp(a, 0, 64);
  const int floor = 4 * (std::clamp(b, 0, 64));
  static ScratchBuffer<std::uint8_t> storage;
  static ScratchBuffer<std::int16_t> rows;
  const PaddedPlanes planes = SplitColorPlanes(src, extent, 1, storage);
  std::int16_t* strength = rows.Get(static_cast<std::size_t>(extent.width) * 3);
  for (int y = 0; y < extent.height; ++y) {
    for (int c = 0; c < 3; ++c) SobelRow(planes, c, y, strength + c * extent.width);
    std::uint32_t* out = RowOf(dst, y);
    const std::int16_t* r = strength;
    const std::int16_t* g = strength + extent.width;
    const std::int16_t* bl = strength + 2 * extent.width;
    for (int x = 0; x < extent.width; ++x)
      out[x] = PackRgb(255 - ClampChannel(r[x] * gain - floor), 255 - ClampChannel(g[x] * gain - floor),
                       255 - ClampChannel(bl[x] * gain - floor));
  }
  return Report(status, kGpxOk);
}

}  // namespace vantor::gpx
