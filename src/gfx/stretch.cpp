// StretchBlt in COLORONCOLOR mode. The pixel choice follows the whole signed rectangles (see
// stretch_map.h); clipping to either surface only leaves destination pixels untouched: a pixel
// whose chosen source pixel lies outside the source surface is not drawn.
#include <cstdint>
#include <vector>

#include "gfx/extent.h"
#include "gfx/overlap.h"
#include "gfx/raster_ops.h"
#include "gfx/stretch_map.h"

namespace vantor::gfx {
namespace {

// For each destination pixel of one axis inside [0, dstLimit): the source pixel inside
// [0, srcLimit), or -1 where the chosen source pixel lies outside the source surface.
struct AxisMap {
  std::int64_t firstDst = 0;  // destination coordinate of entry 0
  std::vector<int> source;
};

enum class Axis { Columns, Rows };

std::int64_t SourceIndex(Axis axis, std::int64_t i, std::int64_t dLen, std::int64_t sLen, bool upright) {
  if (axis == Axis::Rows) return StretchSourceRow(i, dLen, sLen);
  // Shrinking to a single column of two upright rectangles keeps the last but one pixel (GDI's own
  // way); mirrored, the last.
  if (dLen == 1 && sLen > 1) return upright ? sLen - 2 : sLen - 1;
  return StretchSourceColumn(i, dLen, sLen);
}

AxisMap MapAxis(Axis axis, int dOrigin, int dSize, int dstLimit, int sOrigin, int sSize, int srcLimit) {
  AxisMap map;
  const Extent d = ExtentFromSigned(dOrigin, dSize);
  const ClippedRun visible = ClipRun(d.start, d.length, dstLimit);
  if (visible.count == 0) return map;
  // Each rectangle is walked from its origin pixel in the direction of its own sign.
  const std::int64_t sLen = sSize < 0 ? -static_cast<std::int64_t>(sSize) : sSize;
  map.firstDst = d.start + visible.skip;
  map.source.resize(static_cast<std::size_t>(visible.count));
  for (std::int64_t k = 0; k < visible.count; ++k) {
    const std::int64_t i = visible.skip + k;  // from the rectangle's low edge
    const std::int64_t fromOrigin = dSize < 0 ? d.length - 1 - i : i;
    const std::int64_t j = SourceIndex(axis, fromOrigin, d.length, sLen, dSize > 0 && sSize > 0);
    const std::int64_t at = sSize < 0 ? sOrigin - j : sOrigin + j;
    map.source[static_cast<std::size_t>(k)] = at >= 0 && at < srcLimit ? static_cast<int>(at) : -1;
  }
  return map;
}

}  // namespace

void StretchBlt(Surface& dst, int dx, int dy, int dw, int dh, const Surface& src, int sx, int sy, int sw, int sh) {
  if (dw == 0 || dh == 0 || sw == 0 || sh == 0) return;
  const AxisMap cols = MapAxis(Axis::Columns, dx, dw, dst.width(), sx, sw, src.width());
  const AxisMap rows = MapAxis(Axis::Rows, dy, dh, dst.height(), sy, sh, src.height());
  if (cols.source.empty() || rows.source.empty()) return;
  const Surface* from = &src;
  Surface copy;
  // Reading and writing the same memory: read the picture as it was.
  if (BlocksShareMemory({dst, 0, 0, dst.width(), dst.height()}, {src, 0, 0, src.width(), src.height()})) {
    copy = src;
    from = &copy;
  }
  const int x0 = static_cast<int>(cols.firstDst), n = static_cast<int>(cols.source.size());
  for (std::size_t r = 0; r < rows.source.size(); ++r) {
    if (rows.source[r] < 0) continue;
    const Pixel* in = from->row(rows.source[r]);
    Pixel* out = dst.row(static_cast<int>(rows.firstDst) + static_cast<int>(r)) + x0;
    for (int k = 0; k < n; ++k)
      if (cols.source[static_cast<std::size_t>(k)] >= 0) out[k] = in[cols.source[static_cast<std::size_t>(k)]];
  }
}

}  // namespace vantor::gfx
