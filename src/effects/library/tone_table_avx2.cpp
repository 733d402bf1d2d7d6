// The tone table's AVX2 rows: the luminance as two multiply-adds of 16-bit pairs, (B, R) by
// (29, 77) and (G, unused) by (150, 0), which is LuminanceOf's sum exactly.
#include "effects/library/tone_table.h"

#ifdef VANTOR_HAS_AVX2_CODE
#include <immintrin.h>

namespace vantor::gpx {

VANTOR_TARGET_AVX2 void ToneTable::RowsAvx2(const GpxImage& dst, const GpxImage& src, FilterExtent extent) const {
  const __m256i lowBytes = _mm256_set1_epi32(0x00FF00FF);
  const __m256i blueRed = _mm256_set1_epi32((77 << 16) | 29), green = _mm256_set1_epi32(150);
  const __m256i half = _mm256_set1_epi32(128);
  alignas(32) std::int32_t level[8];
  for (int y = 0; y < extent.height; ++y) {
    const std::uint32_t* in = RowOf(src, y);
    std::uint32_t* out = RowOf(dst, y);
    int x = 0;
    for (; x + 8 <= extent.width; x += 8) {
      const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + x));
      const __m256i sum = _mm256_add_epi32(_mm256_madd_epi16(_mm256_and_si256(p, lowBytes), blueRed),
                                           _mm256_madd_epi16(_mm256_and_si256(_mm256_srli_epi32(p, 8), lowBytes), green));
      _mm256_store_si256(reinterpret_cast<__m256i*>(level), _mm256_srli_epi32(_mm256_add_epi32(sum, half), 8));
      for (int k = 0; k < 8; ++k) out[x + k] = pixel[level[k]];
    }
    for (; x < extent.width; ++x) out[x] = (*this)(in[x]);
  }
}

}  // namespace vantor::gpx
#endif
