// Area averaging in integers; see area_reducer.h. Down the columns, source row y spans
// [y * height, (y + 1) * height) and output row j spans [j * sourceHeight, (j + 1) * sourceHeight)
// on a common scale, so every overlap is a whole number; each source row is added into column
// sums with its overlap, and when an output row is covered its column means (in 1/256 of a level)
// are averaged across the same way with the widths. Means come from multiplications with
// reciprocals, rounded to the nearest; a source of the output's own size comes through exactly.
#include "gfx/area_reducer.h"

#include <algorithm>
#include <utility>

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
  columns_.assign(static_cast<std::size_t>(sourceWidth_) * 3, 0);
  means_.resize(static_cast<std::size_t>(sourceWidth_) * 3);
}

void AreaReducer::AddRow(const Pixel* row) {
  if (Complete()) return;
  const std::uint64_t sh = static_cast<std::uint64_t>(sourceHeight_), dh = static_cast<std::uint64_t>(height_);
  std::uint64_t left = dh - std::exchange(skipFirst_, 0);  // of this source row, not yet given out
  while (left > 0 && outRow_ < endRow_) {
    const std::uint32_t take = static_cast<std::uint32_t>(std::min(left, sh - rowCovered_));
    std::uint32_t* columns = columns_.data();
    const int n = sourceWidth_;
    for (int i = 0; i < n; ++i) {
      const Pixel p = row[i];
      columns[3 * i] += Red(p) * take;
      columns[3 * i + 1] += Green(p) * take;
      columns[3 * i + 2] += Blue(p) * take;
    }
    rowCovered_ += take;
    left -= take;
    if (rowCovered_ == sh) FinishOutputRow();
  }
  ++sourceRow_;
}

void AreaReducer::FinishOutputRow() {
  const std::uint32_t* columns = columns_.data();
  std::uint32_t* means = means_.data();
  const std::uint64_t down = downScale_;
  for (std::size_t i = 0, n = columns_.size(); i < n; ++i) means[i] = Scaled(columns[i], down, 32);
  Pixel* out = out_.row(outRow_ - firstRow_);
  const int* first = firstShare_.data();
  const Share* shares = shares_.data();
  for (int x = 0, w = width_; x < w; ++x) {
    std::uint32_t r = 0, g = 0, b = 0;
    for (int k = first[x], end = first[x + 1]; k < end; ++k) {
      const Share& s = shares[k];
      const std::uint32_t* m = &means[static_cast<std::size_t>(s.source) * 3];
      r += m[0] * s.weight;
      g += m[1] * s.weight;
      b += m[2] * s.weight;
    }
    out[x] = MakePixel(static_cast<std::uint8_t>(Scaled(r, acrossScale_, 48)),
                       static_cast<std::uint8_t>(Scaled(g, acrossScale_, 48)),
                       static_cast<std::uint8_t>(Scaled(b, acrossScale_, 48)));
  }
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
