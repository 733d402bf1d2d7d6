// Effect 12, brightness: p/125 of the way to white (p > 0) or black (p < 0), so +-100 goes 80 %
// of the way and the picture stays visible; p is held to -125..125 (pure black or white).
// The scale is kept in 1/256, so a channel may differ from exact rounding by one level.
#include <algorithm>

#include "effects/library/effect_library.h"
#include "effects/library/image_extent.h"
#include "platform/sse2.h"

namespace vantor::gpx {
namespace {

// Brightening scales the distance to white: flip the channel, scale towards 0, flip back.
inline std::uint32_t ScaleChannel(std::uint32_t v, std::uint32_t keep, std::uint32_t flip) {
  return flip ^ ((((flip ^ v) * keep) + 128) >> 8);
}

}  // namespace

std::int32_t GPX_Brightness(GpxImage dst, GpxImage src, std::int32_t p, std::int32_t& status) {
  FilterExtent extent;
  const std::int32_t code = CommonExtent(dst, src, extent);
  if (code != kGpxOk || extent.empty()) return Report(status, code);
  const int amount = std::clamp(p, -125, 125);
  const int share = amount < 0 ? -amount : amount;
  // keep/256 rounded; v keep + 128 stays below 65536, so 16-bit lanes suffice.
  const std::uint32_t keep = static_cast<std::uint32_t>(((125 - share) * 512 + 125) / 250);
  const std::uint32_t flip = amount > 0 ? 255u : 0u;
  for (int y = 0; y < extent.height; ++y) {
    const std::uint32_t* in = RowOf(src, y);
    std::uint32_t* out = RowOf(dst, y);
    int x = 0;
#if VANTOR_HAS_SSE2
    const __m128i zero = _mm_setzero_si128(), scale = _mm_set1_epi16(static_cast<short>(keep));
    const __m128i round = _mm_set1_epi16(128), flipBytes = _mm_set1_epi8(static_cast<char>(flip));
    const __m128i colourBytes = _mm_set1_epi32(0x00FFFFFF);
    for (; x + 4 <= extent.width; x += 4) {
      const __m128i v = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + x)), flipBytes);
      const __m128i low =
          _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(v, zero), scale), round), 8);
      const __m128i high =
          _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(v, zero), scale), round), 8);
      const __m128i result =
          _mm_and_si128(_mm_xor_si128(_mm_packus_epi16(low, high), flipBytes), colourBytes);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), result);
    }
#endif
    for (; x < extent.width; ++x) {
      const std::uint32_t px = in[x];
      out[x] = (ScaleChannel((px >> 16) & 0xFF, keep, flip) << 16) |
               (ScaleChannel((px >> 8) & 0xFF, keep, flip) << 8) | ScaleChannel(px & 0xFF, keep, flip);
    }
  }
  return Report(status, kGpxOk);
}

}  // namespace vantor::gpx
