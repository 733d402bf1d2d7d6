// Effect 3, emboss: a grey relief lit from the top left. Each pixel is 128 plus depth times the
// mean of the three differences between its lower-right and upper-left neighbours' luminance;
// edge pixels repeat outwards. depth is held to +-100 (NaN counts as 0). Rows go eight pixels at
// a time with SSE2 where the library's level allows, giving the plain loop's bits.
#include <cmath>

#include "effects/library/effect_library.h"
#include "effects/library/padded_planes.h"
#include "effects/library/pixel_channels.h"
#include "effects/library/vector_level.h"
#include "platform/sse2.h"

namespace vantor::gpx {
namespace {

#if VANTOR_HAS_SSE2
inline __m128i Bytes8(const std::uint8_t* p) {
  return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_setzero_si128());
}

// Eight pixels of a row at a time: the difference fits 16 bits, its product with the gain (at
// most 8533) is taken in 32 bits and shifted as the plain loop's int is; the pack's saturation is
// the clamp. Returns how many of width it did.
int EmbossRowSse2(const std::uint8_t* above, const std::uint8_t* here, const std::uint8_t* below, int width, int gain,
                  std::uint32_t* out) {
  const __m128i gains = _mm_set1_epi16(static_cast<short>(gain));
  const __m128i half = _mm_set1_epi32(128), mid = _mm_set1_epi16(128), zero = _mm_setzero_si128();
  int x = 0;
  for (; x + 8 <= width; x += 8) {
    const __m128i lit = _mm_add_epi16(_mm_add_epi16(Bytes8(here + x + 1), Bytes8(below + x)), Bytes8(below + x + 1));
    const __m128i shade = _mm_add_epi16(_mm_add_epi16(Bytes8(here + x - 1), Bytes8(above + x)), Bytes8(above + x - 1));
    const __m128i d = _mm_sub_epi16(lit, shade);
    const __m128i low = _mm_mullo_epi16(d, gains), high = _mm_mulhi_epi16(d, gains);
    const __m128i p0 = _mm_srai_epi32(_mm_add_epi32(_mm_unpacklo_epi16(low, high), half), 8);
    const __m128i p1 = _mm_srai_epi32(_mm_add_epi32(_mm_unpackhi_epi16(low, high), half), 8);
    const __m128i v = _mm_packus_epi16(_mm_add_epi16(_mm_packs_epi32(p0, p1), mid), zero);
    // v v v 0 per pixel: v twice in 16 bits, then v alone above it.
    const __m128i twice = _mm_unpacklo_epi8(v, v), once = _mm_unpacklo_epi8(v, zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_unpacklo_epi16(twice, once));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x + 4), _mm_unpackhi_epi16(twice, once));
  }
  return x;
}
#endif

}  // namespace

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
    int x = 0;
#if VANTOR_HAS_SSE2
    if (LibraryVectorLevel() != platform::SimdLevel::None)
      x = EmbossRowSse2(above, here, below, extent.width, gain, out);
#endif
    for (; x < extent.width; ++x) {
      const int lit = here[x + 1] + below[x] + below[x + 1];
      const int shade = here[x - 1] + above[x] + above[x - 1];
      const int v = ClampChannel(128 + (((lit - shade) * gain + 128) >> 8));
      out[x] = PackRgb(v, v, v);
    }
  }
  return Report(status, kGpxOk);
}

}  // namespace vantor::gpx
