// Signed GDI extents as 64-bit half-open runs. A negative size covers origin + size + 1 .. origin
// (GDI's mirrored rectangles reach back from the origin pixel itself), so nothing here can overflow.
#pragma once

#include <algorithm>
#include <cstdint>

namespace vantor::gfx {

struct Extent {
  std::int64_t start = 0;  // first pixel
  std::int64_t length = 0;  // never negative
};

inline Extent ExtentFromSigned(std::int64_t origin, std::int64_t size) {
  return size >= 0 ? Extent{origin, size} : Extent{origin + size + 1, -size};
}

// The part of [start, start + length) inside [0, limit): the first index and count, relative to start.
struct ClippedRun {
  std::int64_t skip = 0;
  std::int64_t count = 0;
};
inline ClippedRun ClipRun(std::int64_t start, std::int64_t length, std::int64_t limit) {
  const std::int64_t first = std::max<std::int64_t>(start, 0);
  const std::int64_t last = std::min<std::int64_t>(start + length, limit);
  if (first >= last) return {};
  return {first - start, last - first};
}

}  // namespace vantor::gfx
