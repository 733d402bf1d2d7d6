// Which source pixel StretchBlt (COLORONCOLOR) takes for each destination pixel of one axis, as
// GDI on DIB sections chooses it. Shrinking cuts the source into one run per destination pixel
// and keeps the last pixel of each run for columns but the first for rows; enlarging repeats the
// source pixel whose centre the destination centre falls on (ties go to the lower one) on both
// axes. Indices count from each rectangle's origin; clipping never changes the choice.
#pragma once

#include <cstdint>

namespace vantor::gfx {

// A run of source pixels as walk indices from the source origin, both ends included.
struct SourceRun {
  std::int64_t first = 0, last = 0;
};

// Index 0 .. srcLength-1 of the column taken for destination index 0 <= i < dstLength (both
// lengths positive, at most 2^31 as from int sizes): no intermediate reaches 2^64.
inline std::int64_t StretchSourceColumn(std::int64_t i, std::int64_t dstLength, std::int64_t srcLength) {
  const std::uint64_t d = static_cast<std::uint64_t>(dstLength), s = static_cast<std::uint64_t>(srcLength);
  const std::uint64_t k = static_cast<std::uint64_t>(i);
  if (s > d) {
    // floor(((2(i + 1)s - d) / (2d)) without forming 2(i + 1)s.
    const std::uint64_t p = (k + 1) * s;
    return static_cast<std::int64_t>(p / d) - (2 * (p % d) < d ? 1 : 0);
  }
  // ceil((2i + 1)s / (2d)) - 1 = floor(((2i + 1)s - 1) / (2d)).
  return static_cast<std::int64_t>(((2 * k + 1) * s - 1) / (2 * d));
}

// The same for rows: a shrinking run starts just after the previous run's last pixel.
inline std::int64_t StretchSourceRow(std::int64_t i, std::int64_t dstLength, std::int64_t srcLength) {
  if (srcLength <= dstLength) return StretchSourceColumn(i, dstLength, srcLength);
  return i == 0 ? 0 : StretchSourceColumn(i - 1, dstLength, srcLength) + 1;
}

}  // namespace vantor::gfx
