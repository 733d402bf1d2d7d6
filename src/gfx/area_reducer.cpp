// Area averaging in integers; see area_reducer.h. Down the columns, source row y spans
// [y * height, (y + 1) * height) and output row j spans [j * sourceHeight, (j + 1) * sourceHeight)
// on a common scale, so every overlap is a whole number; each source row is added into column
// sums with its overlap, and when an output row is covered its column means (in 1/256 of a level)
// are averaged across the same way with the widths. Means come from multiplications with
// reciprocals, rounded to the nearest; a source of the output's own size comes through exactly.
#include "gfx/area_reducer.h"

#include <algorithm>
#include <utility>

#include "platform/sse2.h"

namespace vantor::gfx {
namespace {

// (value * scale) / 2^shift, rounded to the nearest.
inline std::uint32_t Scaled(std::uint64_t value, std::uint64_t scale, int shift) {
  return static_cast<std::uint32_t>((value * scale + (std::uint64_t{1} << (shift - 1))) >> shift);
}

}  // namespace

AreaReducer::AreaReducer(int sourceWidth, int sourceHeight, int width, int height)
    : AreaReducer(sourceWidth, sourceHeight, width, height, 0, height) {}

AreaReducer::AreaReducer(int sourceWidth, int sourceHeight, int width, int height, int firstRow, int rows)
    : AreaReducer(sourceWidth, sourceHeight, width, height, firstRow, rows, Surface{}) {}

AreaReducer::AreaReducer(int sourceWidth, int sourceHeight, int width, int height, int firstRow, int rows, Surface into)
    : sourceWidth_(std::max(sourceWidth, 0)),
      sourceHeight_(std::max(sourceHeight, 0)),
      width_(std::max(width, 0)),
      height_(std::max(height, 0)) {
  firstRow = std::clamp(firstRow, 0, height_);
  rows = std::clamp(rows, 0, height_ - firstRow);
  if (sourceWidth_ == 0 || sourceHeight_ == 0 || width_ == 0 || rows == 0) return;  // nothing to take
  firstRow_ = outRow_ = firstRow;
  endRow_ = firstRow + rows;
  const std::uint64_t shAll = static_cast<std::uint64_t>(sourceHeight_), dhAll = static_cast<std::uint64_t>(height_);
  const std::uint64_t bandStart = static_cast<std::uint64_t>(firstRow) * shAll;  // on the common scale
  sourceRow_ = static_cast<int>(bandStart / dhAll);
  skipFirst_ = bandStart - static_cast<std::uint64_t>(sourceRow_) * dhAll;
  endSourceRow_ = static_cast<int>((static_cast<std::uint64_t>(endRow_) * shAll + dhAll - 1) / dhAll);
  if (into.width() == width_ && into.height() == rows) out_ = std::move(into);
  else out_.Resize(width_, rows);
  firstShare_.resize(static_cast<std::size_t>(width_) + 1);
  const std::uint64_t sw = static_cast<std::uint64_t>(sourceWidth_), dw = static_cast<std::uint64_t>(width_);
  for (int x = 0; x < width_; ++x) {
    firstShare_[static_cast<std::size_t>(x)] = static_cast<int>(shares_.size());
    const std::uint64_t begin = static_cast<std::uint64_t>(x) * sw, end = begin + sw;
    for (std::uint64_t i = begin / dw; i * dw < end; ++i) {
      const std::uint64_t overlap = std::min(end, (i + 1) * dw) - std::max(begin, i * dw);
      shares_.push_back({static_cast<int>(i), static_cast<std::uint32_t>(overlap)});
    }
  }
  firstShare_[static_cast<std::size_t>(width_)] = static_cast<int>(shares_.size());
  // Column sums reach 255 * sourceHeight; their means in 1/256 levels, 65280, times weights that
  // add up to sourceWidth (at most 65535) stay below 2^32.
  downScale_ = (std::uint64_t{1} << 40) / static_cast<std::uint64_t>(sourceHeight_);
  acrossScale_ = (std::uint64_t{1} << 40) / sw;
  columns_.assign(static_cast<std::size_t>(sourceWidth_) * 4, 0);
  means_.resize(static_cast<std::size_t>(sourceWidth_) * 4);
}

namespace {

// Adds each pixel's channels, times `take`, into its four column sums (blue, green, red, and the
// unused byte's, which is never read).
void AddWeightedRow(const Pixel* row, int n, std::uint32_t take, std::uint32_t* columns, bool vector) {
  int i = 0;
#if VANTOR_HAS_SSE2
  // Channels widened to 32-bit lanes with zero above them, so that the 16-bit multiply-add is a
  // plain product while `take` fits its signed 16 bits.
  if (vector && take < 32768) {
    const __m128i t = _mm_set1_epi32(static_cast<int>(take)), zero = _mm_setzero_si128();
    for (; i + 4 <= n; i += 4) {
      const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
      const __m128i low = _mm_unpacklo_epi8(pixels, zero), high = _mm_unpackhi_epi8(pixels, zero);
      __m128i* c = reinterpret_cast<__m128i*>(columns + 4 * i);
      const __m128i lanes[4] = {_mm_unpacklo_epi16(low, zero), _mm_unpackhi_epi16(low, zero),
                                _mm_unpacklo_epi16(high, zero), _mm_unpackhi_epi16(high, zero)};
      for (int k = 0; k < 4; ++k)
        _mm_storeu_si128(c + k, _mm_add_epi32(_mm_loadu_si128(c + k), _mm_madd_epi16(lanes[k], t)));
    }
  }
#endif
  for (; i < n; ++i) {
    const Pixel p = row[i];
    columns[4 * i] += Blue(p) * take;
    columns[4 * i + 1] += Green(p) * take;
    columns[4 * i + 2] += Red(p) * take;
  }
}

// means[i] = Scaled(columns[i], down, 32) for the n sums; each is at most 255 levels in 1/256ths.
void ColumnMeans(const std::uint32_t* columns, std::size_t n, std::uint64_t down, std::uint16_t* means, bool vector) {
  std::size_t i = 0;
#if VANTOR_HAS_SSE2
  // Eight at a time while the scale fits 32 bits (sources over 256 rows high): 32 x 32 -> 64-bit
  // products of the even lanes, then of the odd ones; packed to 16 bits about 32768, as the pack
  // saturates signed.
  if (vector && down < (std::uint64_t{1} << 32)) {
    const __m128i d = _mm_set_epi32(0, static_cast<int>(down), 0, static_cast<int>(down));
    const __m128i half = _mm_set1_epi64x(std::int64_t{1} << 31);
    const __m128i bias32 = _mm_set1_epi32(32768), bias16 = _mm_set1_epi16(-32768);
    const auto four = [&](const std::uint32_t* at) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
      const __m128i even = _mm_srli_epi64(_mm_add_epi64(_mm_mul_epu32(v, d), half), 32);
      const __m128i odd = _mm_srli_epi64(_mm_add_epi64(_mm_mul_epu32(_mm_srli_epi64(v, 32), d), half), 32);
      return _mm_sub_epi32(_mm_or_si128(even, _mm_slli_epi64(odd, 32)), bias32);
    };
    for (; i + 8 <= n; i += 8)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(means + i),
                       _mm_add_epi16(_mm_packs_epi32(four(columns + i), four(columns + i + 4)), bias16));
  }
#endif
  for (; i < n; ++i) means[i] = static_cast<std::uint16_t>(Scaled(columns[i], down, 32));
}

// Output pixel x of a row: its shares of the column means (four lanes a source pixel), weighted
// and scaled by `across`.
Pixel SharedPixel(const std::uint16_t* means, const AreaShare* shares, int first, int end, std::uint64_t across,
                  bool vector) {
#if VANTOR_HAS_SSE2
  // Means and weights both fit 16 bits, so their exact 32-bit products come from the low and high
  // halves of 16-bit multiplies; the scale, when it fits 32 bits, as for the means.
  if (vector && across < (std::uint64_t{1} << 32)) {
    __m128i sum = _mm_setzero_si128();
    for (int k = first; k < end; ++k) {
      const __m128i m = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(means + static_cast<std::size_t>(shares[k].source) * 4));
      const __m128i w = _mm_set1_epi16(static_cast<short>(shares[k].weight));
      sum = _mm_add_epi32(sum, _mm_unpacklo_epi16(_mm_mullo_epi16(m, w), _mm_mulhi_epu16(m, w)));
    }
    const __m128i a = _mm_set_epi32(0, static_cast<int>(across), 0, static_cast<int>(across));
    const __m128i half = _mm_set1_epi64x(std::int64_t{1} << 47);
    const __m128i even = _mm_srli_epi64(_mm_add_epi64(_mm_mul_epu32(sum, a), half), 48);  // blue, red
    const __m128i odd = _mm_srli_epi64(_mm_add_epi64(_mm_mul_epu32(_mm_srli_epi64(sum, 32), a), half), 48);  // green
    return static_cast<Pixel>(_mm_cvtsi128_si32(even)) | static_cast<Pixel>(_mm_cvtsi128_si32(odd)) << 8 |
           static_cast<Pixel>(_mm_cvtsi128_si32(_mm_srli_si128(even, 8))) << 16;
  }
#endif
  std::uint32_t r = 0, g = 0, b = 0;
  for (int k = first; k < end; ++k) {
    const std::uint16_t* m = means + static_cast<std::size_t>(shares[k].source) * 4;
    b += m[0] * shares[k].weight;
    g += m[1] * shares[k].weight;
    r += m[2] * shares[k].weight;
  }
  return MakePixel(static_cast<std::uint8_t>(Scaled(r, across, 48)), static_cast<std::uint8_t>(Scaled(g, across, 48)),
                   static_cast<std::uint8_t>(Scaled(b, across, 48)));
}

}  // namespace

void AreaReducer::AddRow(const Pixel* row) {
  if (Complete()) return;
  const std::uint64_t sh = static_cast<std::uint64_t>(sourceHeight_), dh = static_cast<std::uint64_t>(height_);
  std::uint64_t left = dh - std::exchange(skipFirst_, 0);  // of this source row, not yet given out
  while (left > 0 && outRow_ < endRow_) {
    const std::uint32_t take = static_cast<std::uint32_t>(std::min(left, sh - rowCovered_));
    AddWeightedRow(row, sourceWidth_, take, columns_.data(), vector_);
    rowCovered_ += take;
    left -= take;
    if (rowCovered_ == sh) FinishOutputRow();
  }
  ++sourceRow_;
}

void AreaReducer::FinishOutputRow() {
  std::uint16_t* means = means_.data();
  ColumnMeans(columns_.data(), columns_.size(), downScale_, means, vector_);
  Pixel* out = out_.row(outRow_ - firstRow_);
  const int* first = firstShare_.data();
  const bool vector = vector_ && sourceWidth_ <= 65535;  // each weight then fits 16 bits
  for (int x = 0, w = width_; x < w; ++x)
    out[x] = SharedPixel(means, shares_.data(), first[x], first[x + 1], acrossScale_, vector);
  std::fill(columns_.begin(), columns_.end(), 0);
  rowCovered_ = 0;
  ++outRow_;
}

Surface ReduceByAreaAveraging(const Surface& src, int width, int height) {
  AreaReducer reducer(src.width(), src.height(), width, height);
  for (int y = 0; y < src.height() && !reducer.Complete(); ++y) reducer.AddRow(src.row(y));
  return reducer.Take();
}

}  // namespace vantor::gfx
