// The AVX2 blend: four pixels a step, two in each 128-bit lane, with the same 16-bit products and
// the same exact division by 255 as the plain and SSE2 forms, so all three give the same bits.
// Compiled for AVX2 per function; only called where the processor has it.
#include "effects/library/remap_rows.h"

#ifdef VANTOR_HAS_AVX2_CODE
#include <immintrin.h>

namespace vantor::gpx {
namespace {

// The 8-byte neighbour pairs at a and b (two pixels each) as sixteen 16-bit channels: a's in the
// low lane, b's in the high one.
VANTOR_TARGET_AVX2 inline __m256i PairsOf(const std::uint32_t* a, const std::uint32_t* b) {
  const __m128d low = _mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a)));
  return _mm256_cvtepu8_epi16(_mm_castpd_si128(_mm_loadh_pd(low, reinterpret_cast<const double*>(b))));
}

// Both pixels' weighted neighbourhoods: per lane the left column's channels (top left times w0
// plus bottom left times w2) and then the right column's (w1, w3).
VANTOR_TARGET_AVX2 inline __m256i Weighed(const std::uint32_t* pixels, std::int32_t a, std::int32_t b,
                                          std::ptrdiff_t stepY, __m256i weights, __m256i pickTop,
                                          __m256i pickBottom) {
  const __m256i top = PairsOf(pixels + a, pixels + b);
  const __m256i bottom = PairsOf(pixels + a + stepY, pixels + b + stepY);
  return _mm256_add_epi16(_mm256_mullo_epi16(top, _mm256_shuffle_epi8(weights, pickTop)),
                          _mm256_mullo_epi16(bottom, _mm256_shuffle_epi8(weights, pickBottom)));
}

// Byte picks that spread one pixel's weights over its channels as 16-bit words: the top pair
// takes weight bytes t, t, t, t, t + 1 x 4 of the pixel (its w0 then w1), the bottom pair t + 2
// and t + 3; `low` and `high` are the pixel's first weight byte in each lane.
VANTOR_TARGET_AVX2 inline __m256i WeightPicks(int low, int high, int first) {
  const auto b = [](int v) { return static_cast<char>(v); };
  const int l = low + first, h = high + first;
  return _mm256_setr_epi8(b(l), -1, b(l), -1, b(l), -1, b(l), -1, b(l + 1), -1, b(l + 1), -1, b(l + 1), -1, b(l + 1), -1,
                          b(h), -1, b(h), -1, b(h), -1, b(h), -1, b(h + 1), -1, b(h + 1), -1, b(h + 1), -1, b(h + 1), -1);
}

// Four pixels whose table entries are i[0..3] of offsets and weights (the 16 weight bytes in
// order), blended and packed as 0x00RRGGBB.
VANTOR_TARGET_AVX2 inline __m128i BlendFour(const std::uint32_t* pixels, const std::int32_t (&at)[4], __m128i fourWeights,
                                            std::ptrdiff_t stepY, const __m256i (&picks)[4]) {
  const __m256i weights = _mm256_broadcastsi128_si256(fourWeights);
  // Pixels 0 and 2 share a register, 1 and 3 the other: unpacking them then puts 0, 1 in the low
  // lane and 2, 3 in the high one.
  const __m256i evens = Weighed(pixels, at[0], at[2], stepY, weights, picks[0], picks[1]);
  const __m256i odds = Weighed(pixels, at[1], at[3], stepY, weights, picks[2], picks[3]);
  __m256i sums = _mm256_add_epi16(_mm256_unpacklo_epi64(evens, odds), _mm256_unpackhi_epi64(evens, odds));
  // At most 255 x 255 + 128 per field: divided by 255, rounded, exactly.
  sums = _mm256_add_epi16(sums, _mm256_set1_epi16(128));
  sums = _mm256_srli_epi16(_mm256_add_epi16(sums, _mm256_srli_epi16(sums, 8)), 8);
  const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(sums, _mm256_setzero_si256()), 0x08);
  return _mm_and_si128(_mm256_castsi256_si128(packed), _mm_set1_epi32(0x00FFFFFF));
}

}  // namespace

VANTOR_TARGET_AVX2 void BlendRemapRunAvx2(std::uint32_t* out, const std::uint32_t* pixels, const std::int32_t* offsets,
                                          const std::uint32_t* weights, int count, std::ptrdiff_t stepY) {
  // Weight bytes of pixel k start at 4k in the broadcast register.
  const __m256i picks[4] = {WeightPicks(0, 8, 0), WeightPicks(0, 8, 2), WeightPicks(4, 12, 0), WeightPicks(4, 12, 2)};
  int x = 0;
  // Eight pixels a step as two independent fours: the second four's loads are issued while the
  // first's wait on source lines that are cold at every tick.
  for (; x + 8 <= count; x += 8) {
    const std::int32_t at[4] = {offsets[x], offsets[x + 1], offsets[x + 2], offsets[x + 3]};
    const std::int32_t next[4] = {offsets[x + 4], offsets[x + 5], offsets[x + 6], offsets[x + 7]};
    const __m128i first = BlendFour(pixels, at, _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + x)), stepY, picks);
    const __m128i second =
        BlendFour(pixels, next, _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + x + 4)), stepY, picks);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), first);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x + 4), second);
  }
  for (; x + 4 <= count; x += 4) {
    const std::int32_t at[4] = {offsets[x], offsets[x + 1], offsets[x + 2], offsets[x + 3]};
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + x));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), BlendFour(pixels, at, four, stepY, picks));
  }
  if (x < count) {  // one to three left: the last entry stands in for the missing ones
    std::int32_t at[4];
    alignas(16) std::uint32_t w[4], result[4];
    for (int k = 0; k < 4; ++k) {
      const int i = x + k < count ? x + k : count - 1;
      at[k] = offsets[i];
      w[k] = weights[i];
    }
    _mm_store_si128(reinterpret_cast<__m128i*>(result),
                    BlendFour(pixels, at, _mm_load_si128(reinterpret_cast<const __m128i*>(w)), stepY, picks));
    for (int k = 0; x + k < count; ++k) out[x + k] = result[k];
  }
}

}  // namespace vantor::gpx
#endif
