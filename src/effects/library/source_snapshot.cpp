// Copying a src aside when it overlaps dst; the test compares addresses as integers because
// pointers into unrelated arrays have no defined order.
#include "effects/library/source_snapshot.h"

#include <cstdint>
#include <cstring>

#include "effects/library/scratch_buffer.h"

namespace vantor::gpx {
namespace {

// Half-open, in bytes: ranges that merely touch do not overlap.
struct AddressRange {
  std::uintptr_t begin, end;
};

AddressRange RangeOf(const GpxImage& image, FilterExtent extent) {
  const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(image.pixels);
  // The last row adds only its width, not a whole stride: 100 x 50 at stride 128 spans 49 * 128 +
  // 100 = 6372 pixels.
  const std::size_t count =
      static_cast<std::size_t>(extent.height - 1) * static_cast<std::size_t>(image.stride) +
      static_cast<std::size_t>(extent.width);
  return AddressRange{begin, begin + count * sizeof(std::uint32_t)};
}

}  // namespace

GpxImage StableSource(const GpxImage& dst, const GpxImage& src, FilterExtent extent) {
  // Must precede RangeOf, where a height of 0 would turn height - 1 into a huge size_t.
  if (extent.empty()) return src;
  const AddressRange d = RangeOf(dst, extent), s = RangeOf(src, extent);
  // Ranges include the gaps between rows, so two side-by-side regions of one bitmap count as
  // overlapping and cost a copy.
  if (d.end <= s.begin || s.end <= d.begin) return src;
  static ScratchBuffer<std::uint32_t> copy;
  std::uint32_t* pixels =
      copy.Get(static_cast<std::size_t>(extent.width) * static_cast<std::size_t>(extent.height));
  for (int y = 0; y < extent.height; ++y)
    std::memcpy(pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(extent.width), RowOf(src, y),
                static_cast<std::size_t>(extent.width) * sizeof(std::uint32_t));
  // Rows are packed, so the stride is now the width; RunRemapEffect therefore keys its table on
  // the returned stride.
  return GpxImage{pixels, extent.width, extent.height, extent.width};
}

}  // namespace vantor::gpx
