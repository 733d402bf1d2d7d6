// Filling and applying the geometric effects' coordinate tables. Both blends weigh every channel
// in its own 16-bit field; four weights summing to 255 keep each field below 65536, and both
// divide by 255 with the same exact rounding, so the plain, SSE2 and AVX2 versions agree.
#include "effects/library/remap_table.h"

#include <algorithm>

#include "effects/library/remap_rows.h"
#include "effects/library/vector_level.h"
#include "platform/prefetch.h"
#include "platform/sse2.h"

namespace vantor::gpx {

void RemapTable::Reset(int w, int h, int stride) {
  width = w;
  height = h;
  sourceStride = stride;
  stepX = w > 1 ? 1 : 0;
  stepY = h > 1 ? stride : 0;
  const std::size_t count = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  offset.resize(count);
  weight.resize(count);
  moved.assign(static_cast<std::size_t>(h > 0 ? h : 0), {0, w});  // Set alone does not tell: all moved
}

namespace {

// Splits a clamped coordinate into the cell start (so that start + 1 is still inside) and the
// far neighbour's weight 0..128.
void SplitCoordinate(double v, int extent, int& start, int& weight) {
  if (!(v > 0.0)) v = 0.0;  // also catches NaN
  const double last = extent - 1;
  if (v > last) v = last;
  if (extent < 2) {
    start = 0;
    weight = 0;
    return;
  }
  int cell = static_cast<int>(v);
  if (cell > extent - 2) cell = extent - 2;
  start = cell;
  weight = static_cast<int>((v - cell) * 128.0 + 0.5);  // not negative: truncation rounds
}

}  // namespace

void RemapTable::Set(int x, int y, double sx, double sy, double shade) {
  int x0, y0, wx, wy;
  SplitCoordinate(sx, width, x0, wx);
  SplitCoordinate(sy, height, y0, wy);
  const std::size_t i =
      static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
  offset[i] = y0 * sourceStride + x0;
  // Products of the 7-bit weights (in 1/16384) scaled to the shaded total in 1/255, rounded;
  // the bottom right takes what is left, after the largest gives back any rounding excess.
  if (!(shade > 0.0)) shade = 0.0;  // also catches NaN
  if (shade > 1.0) shade = 1.0;
  const int total = static_cast<int>(255.0 * shade + 0.5);
  const int product[3] = {(128 - wx) * (128 - wy), wx * (128 - wy), (128 - wx) * wy};
  int w[4];
  for (int k = 0; k < 3; ++k) w[k] = (product[k] * total + 8192) >> 14;
  int* largest = &w[0];
  for (int k = 1; k < 3; ++k)
    if (w[k] > *largest) largest = &w[k];
  const int excess = w[0] + w[1] + w[2] - total;
  if (excess > 0) *largest -= excess;
  w[3] = total - w[0] - w[1] - w[2];
  weight[i] = static_cast<std::uint32_t>(w[0]) | (static_cast<std::uint32_t>(w[1]) << 8) |
              (static_cast<std::uint32_t>(w[2]) << 16) | (static_cast<std::uint32_t>(w[3]) << 24);
}

namespace {

// 0x00RRGGBB spread to 0x0000_00RR_00GG_00BB: one 64-bit multiply then weighs all channels.
inline std::uint64_t Spread(std::uint32_t p) {
  std::uint64_t v = p;
  v = (v | (v << 16)) & 0x0000FFFF0000FFFFull;
  return (v | (v << 8)) & 0x00FF00FF00FF00FFull;
}

inline std::uint32_t Gather(std::uint64_t v) {
  v &= 0x00FF00FF00FF00FFull;
  v = (v | (v >> 8)) & 0x0000FFFF0000FFFFull;
  return static_cast<std::uint32_t>((v | (v >> 16)) & 0x00FFFFFFu);
}

inline std::uint32_t BlendPlain(const std::uint32_t* p, std::ptrdiff_t stepX, std::ptrdiff_t stepY,
                                std::uint32_t w) {
  const std::uint64_t sum = Spread(p[0]) * (w & 0xFF) + Spread(p[stepX]) * ((w >> 8) & 0xFF) +
                            Spread(p[stepY]) * ((w >> 16) & 0xFF) + Spread(p[stepY + stepX]) * (w >> 24) +
                            0x0000008000800080ull;
  // s / 255 rounded, exactly, as (s + 128 + ((s + 128) >> 8)) >> 8 in every field.
  return Gather((sum + ((sum >> 8) & 0x000000FF00FF00FFull)) >> 8);
}

}  // namespace

void ApplyRemapTablePlain(const RemapTable& table, const GpxImage& dst, const GpxImage& src, const RowSpans& spans) {
  for (int y = 0; y < table.height; ++y) {
    std::uint32_t* out = RowOf(dst, y);
    const std::size_t rowStart = static_cast<std::size_t>(y) * static_cast<std::size_t>(table.width);
    const std::int32_t* offsets = table.offset.data() + rowStart;
    const std::uint32_t* weights = table.weight.data() + rowStart;
    const auto [from, to] = spans.Of(y, table.width);
    for (int x = from; x < to; ++x)
      out[x] = BlendPlain(src.pixels + offsets[x], table.stepX, table.stepY, weights[x]);
  }
}

#if VANTOR_HAS_SSE2
namespace {

// How far ahead, in rows, the blend asks for the source cells a row will read, and every how
// many entries; measured on a picture whose pixels were cold at every tick (as a show's are).
constexpr int kCellsAhead = 4;
constexpr int kCellsApart = 8;

// Row y's span, split into its moved columns [first, last) and the copies either side.
struct SpanParts {
  int from, first, last, to;
};

inline SpanParts PartsOf(const RemapTable& table, const RowSpans& spans, int y) {
  const auto [from, to] = spans.Of(y, table.width);
  const auto [movedFrom, movedTo] = table.moved[static_cast<std::size_t>(y)];
  const int first = std::clamp(movedFrom, from, to), last = std::clamp(movedTo, first, to);
  return {from, first, last, to};
}

std::size_t BytesOf(int pixels) { return static_cast<std::size_t>(pixels) * sizeof(std::uint32_t); }

// One pixel's weighted neighbours before the sum of its left and right halves: the top pair
// times its weights plus the bottom pair times theirs, each channel in a 16-bit field.
inline __m128i WeighedPairs(const std::uint32_t* p, std::ptrdiff_t stepY, std::uint32_t weights) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i top = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), zero);
  const __m128i bottom = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + stepY)), zero);
  const __m128i w = _mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(weights)), zero);
  const __m128i pairs = _mm_unpacklo_epi16(w, w);  // w00 w00 w01 w01 w10 w10 w11 w11
  const __m128i wTop = _mm_shuffle_epi32(pairs, _MM_SHUFFLE(1, 1, 0, 0));
  const __m128i wBottom = _mm_shuffle_epi32(pairs, _MM_SHUFFLE(3, 3, 2, 2));
  return _mm_add_epi16(_mm_mullo_epi16(top, wTop), _mm_mullo_epi16(bottom, wBottom));
}

// Sums (each channel in a 16-bit field, at most 255 * 255) divided by 255, rounded, exactly.
inline __m128i DivideBy255(__m128i sum) {
  sum = _mm_add_epi16(sum, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(sum, _mm_srli_epi16(sum, 8)), 8);
}

}  // namespace
#endif

void ApplyRemapTableAt(platform::SimdLevel level, const RemapTable& table, const GpxImage& dst,
                       const GpxImage& src, const RowSpans& spans) {
  level = platform::AvailableSimdLevel(level);
#if VANTOR_HAS_SSE2
  // Two neighbours side by side are one 8-byte load, which needs the right neighbour to be the
  // next pixel in memory: a one-pixel-wide image takes the plain path.
  if (table.stepX != 1 || level == platform::SimdLevel::None) return ApplyRemapTablePlain(table, dst, src, spans);
  const std::ptrdiff_t stepY = table.stepY;
  const int width = table.width, height = table.height;  // locals: the stores below may alias the table
  for (int y = 0; y < height; ++y) {
    std::uint32_t* out = RowOf(dst, y);
    const std::size_t rowStart = static_cast<std::size_t>(y) * static_cast<std::size_t>(width);
    const std::int32_t* offsets = table.offset.data() + rowStart;
    const std::uint32_t* weights = table.weight.data() + rowStart;
    // An entry that samples its own pixel at the full weight of 255 gives that pixel exactly.
    const std::uint32_t* self = src.pixels + static_cast<std::ptrdiff_t>(y) * table.sourceStride;
    // The moved columns within the span; the span's others are copies.
    const auto [from, first, last, to] = PartsOf(table, spans, y);
    if (from >= to) continue;
    // Written out here, not in helpers: a function that only prefetches has no effect the
    // compiler must keep, and GCC drops its calls.
    // The next row's copied columns, cold since the last tick and a whole picture row away: too
    // far for the processor to foresee. (Its output row needs nothing: stores do not hold the
    // blend up.)
    if (y + 1 < height) {
      const SpanParts next = PartsOf(table, spans, y + 1);
      const std::uint32_t* nextSelf = self + table.sourceStride;
      if (next.from < next.first) platform::PrefetchBytes(nextSelf + next.from, BytesOf(next.first - next.from));
      if (next.last < next.to) platform::PrefetchBytes(nextSelf + next.last, BytesOf(next.to - next.last));
    }
    // The cells a row a few rows on will blend lie on source rows the map bends, which the
    // processor cannot foresee either: ask for them from that row's table entries (one in
    // kCellsApart is enough for every line a map that moves pixels smoothly reads), so that their
    // fetches overlap the rows blended meanwhile instead of each stalling one.
    if (y + kCellsAhead < height) {
      const SpanParts ahead = PartsOf(table, spans, y + kCellsAhead);
      const std::int32_t* aheadOffsets = offsets + static_cast<std::ptrdiff_t>(kCellsAhead) * width;
      for (int x = ahead.first; x < ahead.last; x += kCellsApart) {
        platform::PrefetchBytes(src.pixels + aheadOffsets[x], 1);
        platform::PrefetchBytes(src.pixels + aheadOffsets[x] + stepY, 1);
      }
    }
    for (int x = from; x < first; ++x) out[x] = self[x] & 0x00FFFFFFu;
    for (int x = last; x < to; ++x) out[x] = self[x] & 0x00FFFFFFu;
#ifdef VANTOR_HAS_AVX2_CODE
    if (level == platform::SimdLevel::Avx2) {
      BlendRemapRunAvx2(out + first, src.pixels, offsets + first, weights + first, last - first, stepY);
      continue;
    }
#endif
    int x = first;
    // Two pixels at a time: their left and right halves meet in one register, so the adding of
    // the halves, the division and the packing serve both.
    for (; x + 2 <= last; x += 2) {
      const __m128i a = WeighedPairs(src.pixels + offsets[x], stepY, weights[x]);
      const __m128i b = WeighedPairs(src.pixels + offsets[x + 1], stepY, weights[x + 1]);
      const __m128i sums = _mm_add_epi16(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b));
      const __m128i packed = _mm_packus_epi16(DivideBy255(sums), _mm_setzero_si128());
      out[x] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(packed)) & 0x00FFFFFFu;
      out[x + 1] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(packed, 4))) & 0x00FFFFFFu;
    }
    if (x < last) {
      const __m128i a = WeighedPairs(src.pixels + offsets[x], stepY, weights[x]);
      const __m128i sum = _mm_add_epi16(a, _mm_srli_si128(a, 8));
      out[x] = static_cast<std::uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(DivideBy255(sum), sum))) & 0x00FFFFFFu;
    }
  }
#else
  (void)level;
  ApplyRemapTablePlain(table, dst, src, spans);
#endif
}

void ApplyRemapTable(const RemapTable& table, const GpxImage& dst, const GpxImage& src, const RowSpans& spans) {
  ApplyRemapTableAt(LibraryVectorLevel(), table, dst, src, spans);
}

}  // namespace vantor::gpx
