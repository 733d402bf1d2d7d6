// The AVX2 blend: four pixels at a time, two in each 128-bit lane. Its byte products sum to the
// same totals as the plain and SSE2 forms' 16-bit ones, and it divides by 255 with the same exact
// rounding, so all three give the same bits.
// Compiled for AVX2 per function; only called where the processor has it.
#include "effects/library/remap_rows.h"

#ifdef VANTOR_HAS_AVX2_CODE
#include <immintrin.h>

namespace vantor::gpx {
namespace {

// Four pixels' 8-byte neighbour pairs (at + step for each entry): pixels 0 and 1 in the low
// lane, 2 and 3 in the high one.
VANTOR_TARGET_AVX2 inline __m256i PairsOf(const std::uint32_t* pixels, const std::int32_t* at, std::ptrdiff_t step) {
  const auto pair = [&](int k) { return reinterpret_cast<const double*>(pixels + at[k] + step); };
  const auto first = [&](int k) {
    return _mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(pair(k))));
  };
  const __m128d low = _mm_loadh_pd(first(0), pair(1));
  const __m128d high = _mm_loadh_pd(first(2), pair(3));
  return _mm256_insertf128_si256(_mm256_castsi128_si256(_mm_castpd_si128(low)), _mm_castpd_si128(high), 1);
}

// The blend in byte products: each pixel pair's channels are interleaved (left, right) and taken
// as signed bytes, p - 128, so that one multiply-add of unsigned weights gives w_l (p_l - 128) +
// w_r (p_r - 128), which cannot saturate since the four weights sum to at most 255. The fourth
// byte of each pair is left zero and so becomes -128: that field then holds -128 times the
// pixel's total weight, and subtracting it from the colour fields gives the sums of w p exactly
// (0 to 255 x 255, in 16 bits), and 0 in the fourth field.
VANTOR_TARGET_AVX2 inline __m256i InterleavedChannels(__m256i pairs) {
  const __m256i order = _mm256_setr_epi8(0, 4, 1, 5, 2, 6, -1, -1, 8, 12, 9, 13, 10, 14, -1, -1,  //
                                         0, 4, 1, 5, 2, 6, -1, -1, 8, 12, 9, 13, 10, 14, -1, -1);
  return _mm256_xor_si256(_mm256_shuffle_epi8(pairs, order), _mm256_set1_epi8(static_cast<char>(0x80)));
}

// Four pixels whose table entries are at[0..3] with the 16 weight bytes in order: blended, each
// channel's sum divided by 255 and rounded, as sixteen 16-bit fields (pixels 0, 1 in the low lane).
VANTOR_TARGET_AVX2 inline __m256i BlendFour(const std::uint32_t* pixels, const std::int32_t* at, const std::uint32_t* w,
                                            std::ptrdiff_t stepY) {
  // Each pixel's top weights (bytes 0, 1 of its four) or bottom ones (2, 3) for all its channels.
  const __m256i topPick = _mm256_setr_epi8(0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5,  //
                                           8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13);
  const __m256i bottomPick = _mm256_add_epi8(topPick, _mm256_set1_epi8(2));
  const __m256i allWeights = _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(w)));
  const __m256i top = _mm256_maddubs_epi16(_mm256_shuffle_epi8(allWeights, topPick),
                                           InterleavedChannels(PairsOf(pixels, at, 0)));
  const __m256i bottom = _mm256_maddubs_epi16(_mm256_shuffle_epi8(allWeights, bottomPick),
                                              InterleavedChannels(PairsOf(pixels, at, stepY)));
  const __m256i biased = _mm256_add_epi16(top, bottom);
  const __m256i fourthField = _mm256_setr_epi8(6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15,  //
                                               6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15);
  __m256i sums = _mm256_sub_epi16(biased, _mm256_shuffle_epi8(biased, fourthField));
  // At most 255 x 255 + 128 per field: divided by 255, rounded, exactly.
  sums = _mm256_add_epi16(sums, _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(sums, _mm256_srli_epi16(sums, 8)), 8);
}

}  // namespace

VANTOR_TARGET_AVX2 void BlendRemapRunAvx2(std::uint32_t* out, const std::uint32_t* pixels, const std::int32_t* offsets,
                                          const std::uint32_t* weights, int count, std::ptrdiff_t stepY) {
  int x = 0;
  // Eight pixels a step as two independent fours: the second four's loads are issued while the
  // first's wait on source lines that are cold at every tick. Packing the two together puts
  // pixels 0, 1, 4, 5 in the low lane: the 64-bit permute puts them back in order.
  for (; x + 8 <= count; x += 8) {
    const __m256i first = BlendFour(pixels, offsets + x, weights + x, stepY);
    const __m256i second = BlendFour(pixels, offsets + x + 4, weights + x + 4, stepY);
    const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(first, second), _MM_SHUFFLE(3, 1, 2, 0));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), packed);
  }
  // Four at a time for the rest; the last entry stands in for any missing ones.
  for (; x < count; x += 4) {
    std::int32_t at[4];
    alignas(16) std::uint32_t w[4], result[4];
    for (int k = 0; k < 4; ++k) {
      const int i = x + k < count ? x + k : count - 1;
      at[k] = offsets[i];
      w[k] = weights[i];
    }
    const __m256i four = BlendFour(pixels, at, w, stepY);
    const __m256i packed = _mm256_permute4x64_epi64(_mm256_packus_epi16(four, four), _MM_SHUFFLE(3, 1, 2, 0));
    _mm_store_si128(reinterpret_cast<__m128i*>(result), _mm256_castsi256_si128(packed));
    for (int k = 0; k < 4 && x + k < count; ++k) out[x + k] = result[k];
  }
}

}  // namespace vantor::gpx
#endif
