// Area averaging in integers; see area_reducer.h. Along a row, source pixel i spans
// [i * width, (i + 1) * width) and output pixel x spans [x * sourceWidth, (x + 1) * sourceWidth)
// on a common scale, so every overlap is a whole number and an output pixel's weights add up to
// sourceWidth; down the rows the same with the heights. Sums are rounded to the nearest level.
#include "gfx/area_reducer.h"

#include <algorithm>

namespace vantor::gfx {

AreaReducer::AreaReducer(int sourceWidth, int sourceHeight, int width, int height)
    : sourceWidth_(std::max(sourceWidth, 0)),
      sourceHeight_(std::max(sourceHeight, 0)),
      width_(std::max(width, 0)),
      height_(std::max(height, 0)) {
  if (sourceWidth_ == 0 || sourceHeight_ == 0 || width_ == 0 || height_ == 0) {
    sourceHeight_ = 0;  // nothing to take
    return;
  }
  out_.Resize(width_, height_);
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
  line_.resize(static_cast<std::size_t>(width_) * 3);
  sums_.assign(static_cast<std::size_t>(width_) * 3, 0);
}

void AreaReducer::AddRow(const Pixel* row) {
  if (Complete()) return;
  for (int x = 0; x < width_; ++x) {
    std::uint32_t r = 0, g = 0, b = 0;
    for (int k = firstShare_[static_cast<std::size_t>(x)]; k < firstShare_[static_cast<std::size_t>(x) + 1]; ++k) {
      const Pixel p = row[shares_[static_cast<std::size_t>(k)].source];
      const std::uint32_t w = shares_[static_cast<std::size_t>(k)].weight;
      r += Red(p) * w;
      g += Green(p) * w;
      b += Blue(p) * w;
    }
    line_[static_cast<std::size_t>(x) * 3] = r;
    line_[static_cast<std::size_t>(x) * 3 + 1] = g;
    line_[static_cast<std::size_t>(x) * 3 + 2] = b;
  }
  // This source row spans [row * height, (row + 1) * height); output rows span sourceHeight each.
  const std::uint64_t sh = static_cast<std::uint64_t>(sourceHeight_), dh = static_cast<std::uint64_t>(height_);
  std::uint64_t left = dh;  // of this source row, not yet given to an output row
  while (left > 0 && outRow_ < height_) {
    const std::uint64_t take = std::min(left, sh - rowCovered_);
    for (std::size_t i = 0; i < sums_.size(); ++i) sums_[i] += static_cast<std::uint64_t>(line_[i]) * take;
    rowCovered_ += take;
    left -= take;
    if (rowCovered_ == sh) FinishOutputRow();
  }
  ++sourceRow_;
}

void AreaReducer::FinishOutputRow() {
  const std::uint64_t total = static_cast<std::uint64_t>(sourceWidth_) * static_cast<std::uint64_t>(sourceHeight_);
  Pixel* out = out_.row(outRow_);
  for (int x = 0; x < width_; ++x) {
    const auto level = [&](int c) {
      return static_cast<std::uint8_t>((sums_[static_cast<std::size_t>(x) * 3 + static_cast<std::size_t>(c)] + total / 2) / total);
    };
    out[x] = MakePixel(level(0), level(1), level(2));
  }
  std::fill(sums_.begin(), sums_.end(), 0);
  rowCovered_ = 0;
  ++outRow_;
}

Surface ReduceByAreaAveraging(const Surface& src, int width, int height) {
  AreaReducer reducer(src.width(), src.height(), width, height);
  for (int y = 0; y < src.height() && !reducer.Complete(); ++y) reducer.AddRow(src.row(y));
  return reducer.Take();
}

}  // namespace vantor::gfx
