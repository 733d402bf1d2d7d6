// StretchBlt in COLORONCOLOR mode, pixel for pixel as GDI on DIB sections: the choice of source
// pixels follows the whole signed rectangles (stretch_map.h). Clipping to the destination only
// leaves pixels untouched; a source rectangle leaving its bitmap is clipped as GDI clips it
// (stretch_clip.h), and each destination pixel then reads the part of its run that is visible.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "gfx/extent.h"
#include "gfx/overlap.h"
#include "gfx/raster_ops.h"
#include "gfx/stretch_clip.h"
#include "gfx/stretch_map.h"

namespace vantor::gfx {
namespace {

// For each destination pixel of one axis inside [0, dstLimit): the source pixel inside
// [0, srcLimit), or -1 where none is taken.
struct AxisMap {
  std::int64_t firstDst = 0;  // destination coordinate of entry 0
  std::vector<int> source;
};

enum class Axis { Columns, Rows };

// The source pixels destination step t stands for, as walk indices from the source origin.
SourceRun RunOf(Axis axis, std::int64_t t, std::int64_t dLen, std::int64_t sLen, bool upright) {
  if (sLen <= dLen) {
    const std::int64_t j = StretchSourceColumn(t, dLen, sLen);
    return {j, j};
  }
  if (axis == Axis::Rows)
    return {StretchSourceRow(t, dLen, sLen), t + 1 < dLen ? StretchSourceRow(t + 1, dLen, sLen) - 1 : sLen - 1};
  // Shrinking to a single column of two upright rectangles keeps the last but one pixel (GDI's own
  // way); mirrored, the last.
  if (dLen == 1) return {0, upright ? sLen - 2 : sLen - 1};
  return {t == 0 ? 0 : StretchSourceColumn(t - 1, dLen, sLen) + 1, StretchSourceColumn(t, dLen, sLen)};
}

AxisMap MapAxis(Axis axis, int dOrigin, int dSize, int dstLimit, int sOrigin, int sSize, int srcLimit) {
  AxisMap map;
  const StretchClip clip = ClipStretchAxis(dOrigin, dSize, dstLimit, sOrigin, sSize, srcLimit);
  if (clip.empty) return map;
  // The destination is walked from its (possibly moved) origin, the source from its own, each in
  // the direction of its sign.
  const Extent d = ExtentFromSigned(clip.dstOrigin, dSize);
  const std::int64_t first = std::max(clip.dstFirst, d.start), end = std::min(clip.dstEnd, d.start + d.length);
  if (first >= end) return map;
  const std::int64_t sLen = sSize < 0 ? -static_cast<std::int64_t>(sSize) : sSize;
  const bool upright = dSize > 0 && sSize > 0;
  map.firstDst = first;
  map.source.resize(static_cast<std::size_t>(end - first));
  for (std::int64_t x = first; x < end; ++x) {
    const std::int64_t i = x - d.start;  // from the rectangle's low edge
    const std::int64_t t = dSize < 0 ? d.length - 1 - i : i;
    const SourceRun run = RunOf(axis, t, d.length, sLen, upright);
    // Walk indices whose pixel lies in [srcFirst, srcEnd); columns keep the run's last such, rows
    // its first.
    const std::int64_t lowest = sSize > 0 ? clip.srcFirst - sOrigin : sOrigin - (clip.srcEnd - 1);
    const std::int64_t highest = sSize > 0 ? clip.srcEnd - 1 - sOrigin : sOrigin - clip.srcFirst;
    const std::int64_t from = std::max(run.first, lowest), to = std::min(run.last, highest);
    int pick = -1;
    if (from <= to) {
      const std::int64_t u = axis == Axis::Columns ? to : from;
      pick = static_cast<int>(sSize > 0 ? sOrigin + u : sOrigin - u);
    }
    map.source[static_cast<std::size_t>(x - first)] = pick;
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
