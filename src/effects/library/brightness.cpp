// Effect 12, brightness: p/125 of the way to white (p > 0) or black (p < 0), so +-100 goes 80 %
// of the way and the picture stays visible; p is held to -125..125 (pure black or white).
// The scale is kept in 1/256, so a channel may differ from exact rounding by one level.
#include "effects/library/effect_library.h"
#include "effects/library/image_extent.h"

namespace vantor::gpx {

std::int32_t GPX_Brightness(GpxImage dst, GpxImage src, std::int32_t p, std::int32_t& status) {
  FilterExtent extent;
  const std::int32_t code = CommonExtent(dst, src, extent);
  if (code != kGpxOk || extent.empty()) return Report(status, code);
  const int amount = p < -125 ? -125 : (p > 125 ? 125 : p);
  const int share = amount < 0 ? -amount : amount;
  // The distance to the target scales by keep/256 (rounded), below 65536 before the shift, so
  // the compiler can work in 16-bit lanes over the row's bytes; the unused byte is cleared after.
  const unsigned keep = static_cast<unsigned>(((125 - share) * 512 + 125) / 250);
  const std::size_t bytes = static_cast<std::size_t>(extent.width) * 4;
  for (int y = 0; y < extent.height; ++y) {
    const unsigned char* in = reinterpret_cast<const unsigned char*>(RowOf(src, y));
    unsigned char* out = reinterpret_cast<unsigned char*>(RowOf(dst, y));
    if (amount > 0) {
      for (std::size_t i = 0; i < bytes; ++i) out[i] = static_cast<unsigned char>(255 - (((255 - in[i]) * keep + 128) >> 8));
    } else {
      for (std::size_t i = 0; i < bytes; ++i) out[i] = static_cast<unsigned char>((in[i] * keep + 128) >> 8);
    }
    std::uint32_t* words = RowOf(dst, y);
    for (int x = 0; x < extent.width; ++x) words[x] &= 0x00FFFFFFu;
  }
  return Report(status, kGpxOk);
}

}  // namespace vantor::gpx
