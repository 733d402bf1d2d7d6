// Effect 9, invert as a threshold: channel values v with 255 v >= 256 p become 255 - v, so p 0 is
// the full negative and 255 (or more) the untouched picture; p below 0 counts as 0.
#include "effects/library/channel_table.h"
#include "effects/library/effect_library.h"
#include "effects/library/pixel_filter_loop.h"

namespace vantor::gpx {

std::int32_t GPX_Invert(GpxImage dst, GpxImage src, std::int32_t p, std::int32_t& status) {
  const int threshold = p < 0 ? 0 : (p > 255 ? 255 : p);
  ChannelTable table;
  for (int v = 0; v < 256; ++v)
    table.value[v] = static_cast<std::uint8_t>(255 * v >= 256 * threshold ? 255 - v : v);
  return RunPixelFilter(dst, src, status, table);
}

}  // namespace vantor::gpx
