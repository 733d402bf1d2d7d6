// Effect 12, brightness: p/125 of the way to white (p > 0) or black (p < 0), so +-100 goes 80 %
// of the way and the picture stays visible; p is held to -125..125 (pure black or white).
#include "effects/library/channel_table.h"
#include "effects/library/effect_library.h"
#include "effects/library/pixel_filter_loop.h"

namespace vantor::gpx {

std::int32_t GPX_Brightness(GpxImage dst, GpxImage src, std::int32_t p, std::int32_t& status) {
  const int amount = p < -125 ? -125 : (p > 125 ? 125 : p);
  const int target = amount > 0 ? 255 : 0;
  const int share = amount < 0 ? -amount : amount;
  ChannelTable table;
  for (int v = 0; v < 256; ++v) {
    // Rounded to nearest; the distance to the target is never negative.
    const int shifted = v + ((target - v) * share * 2 + (target >= v ? 125 : -125)) / 250;
    table.value[v] = static_cast<std::uint8_t>(ClampChannel(shifted));
  }
  return RunPixelFilter(dst, src, status, table);
}

}  // namespace vantor::gpx
