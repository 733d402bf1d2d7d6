// Per-channel Sobel edge strength shared by the edge and neon effects: |gx| + |gy| over a
// bordered plane, divided by 8 so that a full black-to-white step gives 255. 16-bit results, so
// the compiler can work on eight pixels at a time.
#pragma once

#include <cstdint>

#include "effects/library/padded_planes.h"
#include "platform/sse2.h"

namespace vantor::gpx {

// Strength of row y of plane c into out[0 .. width); planes need a border of at least 1.
// `from` skips the columns a vector form has done.
inline void SobelRow(const PaddedPlanes& planes, int c, int y, std::int16_t* out, int from = 0) {
  const std::uint8_t* a = planes.Row(c, y - 1);
  const std::uint8_t* m = planes.Row(c, y);
  const std::uint8_t* b = planes.Row(c, y + 1);
  for (int x = from; x < planes.width; ++x) {
    const int gx = (a[x + 1] + 2 * m[x + 1] + b[x + 1]) - (a[x - 1] + 2 * m[x - 1] + b[x - 1]);
    const int gy = (b[x - 1] + 2 * b[x] + b[x + 1]) - (a[x - 1] + 2 * a[x] + a[x + 1]);
    out[x] = static_cast<std::int16_t>(((gx < 0 ? -gx : gx) + (gy < 0 ? -gy : gy)) >> 3);
  }
}

#if VANTOR_HAS_SSE2
// The same eight pixels at a time (the sums fit 16 bits; |v| as max(v, -v)); returns how many of
// the row it did, the rest being the plain loop's.
inline int SobelRowSse2(const PaddedPlanes& planes, int c, int y, std::int16_t* out) {
  const std::uint8_t* a = planes.Row(c, y - 1);
  const std::uint8_t* m = planes.Row(c, y);
  const std::uint8_t* b = planes.Row(c, y + 1);
  const __m128i zero = _mm_setzero_si128();
  const auto at = [zero](const std::uint8_t* p) {
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
  };
  int x = 0;
  for (; x + 8 <= planes.width; x += 8) {
    const __m128i al = at(a + x - 1), ac = at(a + x), ar = at(a + x + 1);
    const __m128i ml = at(m + x - 1), mr = at(m + x + 1);
    const __m128i bl = at(b + x - 1), bc = at(b + x), br = at(b + x + 1);
    const __m128i gx = _mm_sub_epi16(_mm_add_epi16(_mm_add_epi16(ar, br), _mm_add_epi16(mr, mr)),
                                     _mm_add_epi16(_mm_add_epi16(al, bl), _mm_add_epi16(ml, ml)));
    const __m128i gy = _mm_sub_epi16(_mm_add_epi16(_mm_add_epi16(bl, br), _mm_add_epi16(bc, bc)),
                                     _mm_add_epi16(_mm_add_epi16(al, ar), _mm_add_epi16(ac, ac)));
    const __m128i sum =
        _mm_add_epi16(_mm_max_epi16(gx, _mm_sub_epi16(zero, gx)), _mm_max_epi16(gy, _mm_sub_epi16(zero, gy)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_srai_epi16(sum, 3));
  }
  return x;
}
#endif

}  // namespace vantor::gpx
