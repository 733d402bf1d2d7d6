// Effect 10, neon: the picture's edges glow in their own colours on black. Each channel's Sobel
// strength times a/2 (at most 255) is the tube; a box blur of radius b (in pixels of a 170-pixel
// disc, scaled with the size, at most 64; dark outside the picture) doubled on top is its glow.
// a and b are held to 0..64. At the SSE2 level the Sobel and the finished rows have SSE2 forms;
// every level gives the plain loops' bits.
#include <algorithm>
#include <cstring>

#include "effects/library/edge_strength.h"
#include "effects/library/effect_library.h"
#include "effects/library/pixel_channels.h"
#include "effects/library/vector_level.h"
#include "platform/sse2.h"

namespace vantor::gpx {
namespace {

#if VANTOR_HAS_SSE2
// One channel of eight pixels: the tube plus the glow, (column x twiceMean) >> 16 taken from
// SSE2's 32 x 32 -> 64-bit products of the even and the odd lanes (the product stays within 32
// bits), clamped by the packs.
inline __m128i NeonChannel8(const std::uint16_t* tube, const std::uint32_t* column, __m128i twiceMean) {
  const auto glow4 = [twiceMean](const std::uint32_t* c) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c));
    const __m128i even = _mm_srli_epi64(_mm_mul_epu32(v, twiceMean), 16);
    const __m128i odd = _mm_slli_epi64(_mm_srli_epi64(_mm_mul_epu32(_mm_srli_epi64(v, 32), twiceMean), 16), 32);
    return _mm_or_si128(_mm_and_si128(even, _mm_set_epi32(0, -1, 0, -1)), odd);
  };
  const __m128i glow = _mm_packs_epi32(glow4(column), glow4(column + 4));
  const __m128i sum = _mm_add_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(tube)), glow);
  return _mm_packus_epi16(sum, _mm_setzero_si128());
}

// A row of pixels eight at a time; returns how many of width it did.
int NeonRowSse2(const std::uint16_t* const (&tube)[3], const std::uint32_t* const (&column)[3], std::uint32_t twiceMean,
                int width, std::uint32_t* out) {
  const __m128i mean = _mm_set1_epi32(static_cast<int>(twiceMean)), zero = _mm_setzero_si128();
  int x = 0;
  for (; x + 8 <= width; x += 8) {
    const __m128i blue = NeonChannel8(tube[2] + x, column[2] + x, mean);
    const __m128i blueGreen = _mm_unpacklo_epi8(blue, NeonChannel8(tube[1] + x, column[1] + x, mean));
    const __m128i red = _mm_unpacklo_epi8(NeonChannel8(tube[0] + x, column[0] + x, mean), zero);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_unpacklo_epi16(blueGreen, red));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x + 4), _mm_unpackhi_epi16(blueGreen, red));
  }
  return x;
}
#endif

}  // namespace

std::int32_t GPX_Neon(GpxImage dst, GpxImage src, std::int32_t a, std::int32_t b, std::int32_t& status) {
  FilterExtent extent;
  const std::int32_t code = CommonExtent(dst, src, extent);
  if (code != kGpxOk || extent.empty()) return Report(status, code);
  const int gain = std::clamp(a, 0, 64);
  const int reach = std::clamp(b, 0, 64);
  const int side = extent.width < extent.height ? extent.width : extent.height;
  int radius = (reach * side + 85) / 170;
  if (reach > 0 && radius < 1) radius = 1;
  if (radius > 64) radius = 64;  // keeps a row's window sum of tubes within 16 bits
  // Twice the window's mean as a multiply by a 16-bit reciprocal: tubes are at most 255, so the
  // product stays within 32 bits.
  const int window = (2 * radius + 1) * (2 * radius + 1);
  const std::uint32_t twiceMean = static_cast<std::uint32_t>((2 * 65536 + window / 2) / window);

  static ScratchBuffer<std::uint8_t> planeStorage;
  static ScratchBuffer<std::uint16_t> tubeStorage, rowSumStorage;
  static ScratchBuffer<std::uint32_t> columnStorage;
  const PaddedPlanes planes = SplitColorPlanes(src, extent, 1, planeStorage);
  const std::size_t w = static_cast<std::size_t>(extent.width), h = static_cast<std::size_t>(extent.height);
  const std::size_t tubeStride = w + 2 * static_cast<std::size_t>(radius);  // dark margins for the blur
  std::uint16_t* tubes = tubeStorage.Get(tubeStride * h * 3);
  std::uint16_t* rowSums = rowSumStorage.Get(w * h * 3);
  std::uint32_t* columns = columnStorage.Get(w * 3);
  static ScratchBuffer<std::int16_t> strengthStorage;
  std::int16_t* strength = strengthStorage.Get(w);

  // AVX2's vectoriser does the plain loops sixteen lanes wide; at SSE2 the rows have their own form.
  [[maybe_unused]] const bool sse2 = LibraryVectorLevel() == platform::SimdLevel::Sse2;
  RunAtLibraryLevel([&]() VANTOR_LEVEL_BODY {
    for (int c = 0; c < 3; ++c)
      for (std::size_t y = 0; y < h; ++y) {
        std::uint16_t* tube = tubes + (c * h + y) * tubeStride + radius;
        int done = 0;
#if VANTOR_HAS_SSE2
        if (sse2) done = SobelRowSse2(planes, c, static_cast<int>(y), strength);
#endif
        SobelRow(planes, c, static_cast<int>(y), strength, done);
        for (std::size_t x = 0; x < w; ++x) {
          const int bright = (strength[x] * gain) >> 1;
          tube[x] = static_cast<std::uint16_t>(bright < 255 ? bright : 255);
        }
        std::memset(tube - radius, 0, static_cast<std::size_t>(radius) * sizeof(std::uint16_t));
        std::memset(tube + w, 0, static_cast<std::size_t>(radius) * sizeof(std::uint16_t));
        // Each window sum as a straight sum of shifted rows: no running dependency, so it vectorises.
        std::uint16_t* sums = rowSums + (c * h + y) * w;
        for (std::size_t x = 0; x < w; ++x) sums[x] = 0;
        for (int i = -radius; i <= radius; ++i)
          for (std::size_t x = 0; x < w; ++x)
            sums[x] = static_cast<std::uint16_t>(sums[x] + tube[static_cast<std::ptrdiff_t>(x) + i]);
      }

    // Walk down the rows once, keeping each plane's vertical window sum per column.
    for (std::size_t i = 0; i < w * 3; ++i) columns[i] = 0;
    for (int c = 0; c < 3; ++c)
      for (std::size_t y = 0; y < static_cast<std::size_t>(radius) && y < h; ++y)
        for (std::size_t x = 0; x < w; ++x) columns[c * w + x] += rowSums[(c * h + y) * w + x];
    for (std::size_t y = 0; y < h; ++y) {
      for (int c = 0; c < 3; ++c) {
        std::uint32_t* column = columns + c * w;
        if (y + radius < h) {
          const std::uint16_t* entering = rowSums + (c * h + y + radius) * w;
          for (std::size_t x = 0; x < w; ++x) column[x] += entering[x];
        }
        if (y >= static_cast<std::size_t>(radius) + 1) {
          const std::uint16_t* leaving = rowSums + (c * h + y - radius - 1) * w;
          for (std::size_t x = 0; x < w; ++x) column[x] -= leaving[x];
        }
      }
      const std::uint16_t* tubeR = tubes + (0 * h + y) * tubeStride + radius;
      const std::uint16_t* tubeG = tubes + (1 * h + y) * tubeStride + radius;
      const std::uint16_t* tubeB = tubes + (2 * h + y) * tubeStride + radius;
      const std::uint32_t* columnR = columns;
      const std::uint32_t* columnG = columns + w;
      const std::uint32_t* columnB = columns + 2 * w;
      std::uint32_t* out = RowOf(dst, static_cast<int>(y));
      std::size_t x = 0;
#if VANTOR_HAS_SSE2
      if (sse2)
        x = static_cast<std::size_t>(NeonRowSse2({tubeR, tubeG, tubeB}, {columnR, columnG, columnB}, twiceMean,
                                                 static_cast<int>(w), out));
#endif
      for (; x < w; ++x)
        out[x] = PackRgb(ClampChannel(tubeR[x] + static_cast<int>((columnR[x] * twiceMean) >> 16)),
                         ClampChannel(tubeG[x] + static_cast<int>((columnG[x] * twiceMean) >> 16)),
                         ClampChannel(tubeB[x] + static_cast<int>((columnB[x] * twiceMean) >> 16)));
    }
  });
  return Report(status, kGpxOk);
}

}  // namespace vantor::gpx
