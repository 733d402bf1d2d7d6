// Effect 4, find edges: dark, coloured outlines on white. Each channel becomes 255 minus its
// Sobel strength times a, less 4 b (a noise floor); a and b are held to 0..64. Rows go eight
// pixels at a time with SSE2 where the library's level allows, giving the plain loop's bits.
#include <algorithm>

#include "effects/library/edge_strength.h"
#include "effects/library/effect_library.h"
#include "effects/library/pixel_channels.h"
#include "effects/library/vector_level.h"
#include "platform/sse2.h"

namespace vantor::gpx {
namespace {

#if VANTOR_HAS_SSE2
// Eight pixels of a row from the three strengths: the product fits 16 bits, the pack's
// saturation is the clamp and 255 - v its complement. Returns how many of width it did.
int EdgeRowSse2(const std::int16_t* r, const std::int16_t* g, const std::int16_t* b, int width, int gain, int floor,
                std::uint32_t* out) {
  const __m128i gains = _mm_set1_epi16(static_cast<short>(gain)), floors = _mm_set1_epi16(static_cast<short>(floor));
  const __m128i white = _mm_set1_epi8(static_cast<char>(0xFF)), zero = _mm_setzero_si128();
  const auto channel = [&](const std::int16_t* s) {
    const __m128i strength = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    const __m128i v = _mm_sub_epi16(_mm_mullo_epi16(strength, gains), floors);
    return _mm_xor_si128(_mm_packus_epi16(v, zero), white);
  };
  int x = 0;
  for (; x + 8 <= width; x += 8) {
    const __m128i blueGreen = _mm_unpacklo_epi8(channel(b + x), channel(g + x));
    const __m128i red = _mm_unpacklo_epi8(channel(r + x), zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_unpacklo_epi16(blueGreen, red));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x + 4), _mm_unpackhi_epi16(blueGreen, red));
  }
  return x;
}
#endif

}  // namespace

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
  const bool vector = LibraryVectorLevel() != platform::SimdLevel::None;
  for (int y = 0; y < extent.height; ++y) {
    for (int c = 0; c < 3; ++c) {
      int done = 0;
#if VANTOR_HAS_SSE2
      if (vector) done = SobelRowSse2(planes, c, y, strength + c * extent.width);
#endif
      SobelRow(planes, c, y, strength + c * extent.width, done);
    }
    std::uint32_t* out = RowOf(dst, y);
    const std::int16_t* r = strength;
    const std::int16_t* g = strength + extent.width;
    const std::int16_t* bl = strength + 2 * extent.width;
    int x = 0;
#if VANTOR_HAS_SSE2
    if (vector) x = EdgeRowSse2(r, g, bl, extent.width, gain, floor, out);
#endif
    for (; x < extent.width; ++x)
      out[x] = PackRgb(255 - ClampChannel(r[x] * gain - floor), 255 - ClampChannel(g[x] * gain - floor),
                       255 - ClampChannel(bl[x] * gain - floor));
  }
  return Report(status, kGpxOk);
}

}  // namespace vantor::gpx
