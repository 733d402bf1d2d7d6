// Effect 3, emboss: a grey relief lit from the top left. Each pixel is 128 plus depth times the
// mean of the three differences between its lower-right and upper-left neighbours' luminance;
// edge pixels repeat outwards. depth is held to +-100 (NaN counts as 0).
#include <cmath>

#include "effects/library/effect_library.h"
#include "effects/library/padded_planes.h"
#include "effects/library/pixel_channels.h"

namespace vantor::gpx {

std::int32_t GPX_Emboss(GpxImage dst, GpxImage src, float depth, std::int32_t& status) {
  FilterExtent extent;
  const std::int32_t code = CommonExtent(dst, src, extent);
  if (code != kGpxOk || extent.empty()) return Report(status, code);
  double held = depth == depth ? depth : 0.0;
  held = held > 100.0 ? 100.0 : (held < -100.0 ? -100.0 : held);
  const int gain = static_cast<int>(std::lround(held * 256.0 / 3.0));  // depth / 3 in 1/256
  static ScratchBuffer<std::uint8_t> storage;
  const PaddedPlanes lum = SplitLuminancePlane(src, extent, 1, storage);
  for (int y = 0; y < extent.height; ++y) {
    const std::uint8_t* above = lum.Row(0, y - 1);
    const std::uint8_t* here = lum.Row(0, y);
    const std::uint8_t* below = lum.Row(0, y + 1);
    std::uint32_t* out = RowOf(dst, y);
    for (int x = 0; x < extent.width; ++x) {
      const int lit = here[x + 1] + below[x] + below[x + 1];
      const int shade = here[x - 1] + above[x] + above[x - 1];
      const int v = ClampChannel(128 + (((lit - shade) * gain + 128) >> 8));
      out[x] = PackRgb(v, v, v);
    }
  }
  return Report(status, kGpxOk);
}

}  // namespace vantor::gpx
