// FillRect and BitBlt: normalise and clip both rectangles in 64 bits, then run one row function
// per row. A blit within one surface whose rectangles overlap reads a copy of the source first.
#include <algorithm>
#include <cstdint>

#include "gfx/extent.h"
#include "gfx/overlap.h"
#include "gfx/raster_ops.h"
#include "gfx/row_ops.h"

namespace vantor::gfx {
namespace {

bool IsKnownRop(Rop rop) { return static_cast<int>(rop) >= 0 && static_cast<int>(rop) <= static_cast<int>(Rop::NotSrcCopy); }

}  // namespace

void FillRect(Surface& dst, Rect r, Pixel value) {
  if (r.left > r.right) std::swap(r.left, r.right);
  if (r.top > r.bottom) std::swap(r.top, r.bottom);
  const int x0 = std::max(r.left, 0), x1 = std::min(r.right, dst.width());
  const int y0 = std::max(r.top, 0), y1 = std::min(r.bottom, dst.height());
  if (x0 >= x1 || y0 >= y1) return;
  for (int y = y0; y < y1; ++y) std::fill(dst.row(y) + x0, dst.row(y) + x1, value);
}

void BitBlt(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy, Rop rop) {
  if (!IsKnownRop(rop)) return;
  // Both rectangles share the size, so a negative size moves both origins alike.
  const Extent dX = ExtentFromSigned(dx, w), dY = ExtentFromSigned(dy, h);
  const Extent sX = ExtentFromSigned(sx, w), sY = ExtentFromSigned(sy, h);
  const ClippedRun inDstX = ClipRun(dX.start, dX.length, dst.width());
  const ClippedRun inDstY = ClipRun(dY.start, dY.length, dst.height());
  const ClippedRun inSrcX = ClipRun(sX.start, sX.length, src.width());
  const ClippedRun inSrcY = ClipRun(sY.start, sY.length, src.height());
  const std::int64_t skipX = std::max(inDstX.skip, inSrcX.skip), skipY = std::max(inDstY.skip, inSrcY.skip);
  const std::int64_t endX = std::min(inDstX.skip + inDstX.count, inSrcX.skip + inSrcX.count);
  const std::int64_t endY = std::min(inDstY.skip + inDstY.count, inSrcY.skip + inSrcY.count);
  if (skipX >= endX || skipY >= endY) return;
  // Every value below is now inside a surface, so it fits an int.
  const int cw = static_cast<int>(endX - skipX), ch = static_cast<int>(endY - skipY);
  const int x0 = static_cast<int>(dX.start + skipX), y0 = static_cast<int>(dY.start + skipY);
  int sx0 = static_cast<int>(sX.start + skipX), sy0 = static_cast<int>(sY.start + skipY);

  const Surface* from = &src;
  Surface copy;
  if (BlocksShareMemory({dst, x0, y0, cw, ch}, {src, sx0, sy0, cw, ch})) {
    copy.Resize(cw, ch);
    BitBlt(copy, 0, 0, cw, ch, src, sx0, sy0, Rop::SrcCopy);
    from = &copy;
    sx0 = sy0 = 0;
  }
  const RowOp op = FastRowOp(rop);
  for (int y = 0; y < ch; ++y) op(dst.row(y0 + y) + x0, from->row(sy0 + y) + sx0, cw);
}

}  // namespace vantor::gfx
