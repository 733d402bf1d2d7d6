// Ellipse(left, top, right, bottom) with a one-pixel pen and a solid brush, as GDI draws it on DIB
// sections: the box spans left..right-1 and top..bottom-1 (inverted boxes are swapped first), the
// outline is every pixel of the shape with a 4-neighbour outside it, and boxes two pixels thin or
// less are all outline (a single pixel box draws nothing). Only visible rows are visited.
#include <algorithm>
#include <cstdint>

#include "gfx/ellipse_spans.h"
#include "gfx/raster_ops.h"

namespace vantor::gfx {
namespace {

void FillRun(Surface& dst, int y, std::int64_t from, std::int64_t to, Pixel value) {  // to exclusive
  from = std::max<std::int64_t>(from, 0);
  to = std::min<std::int64_t>(to, dst.width());
  if (from < to) std::fill(dst.row(y) + from, dst.row(y) + to, value);
}

}  // namespace

void FillEllipse(Surface& dst, int left, int top, int right, int bottom, Pixel pen, Pixel brush) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const std::int64_t width = static_cast<std::int64_t>(right) - left, height = static_cast<std::int64_t>(bottom) - top;
  if (width <= 0 || height <= 0 || (width == 1 && height == 1)) return;
  const bool thin = width <= 2 || height <= 2;
  const EllipseSpans spans(thin ? 0 : width, thin ? 0 : height);
  const std::int64_t firstRow = std::max<std::int64_t>(top, 0), endRow = std::min<std::int64_t>(bottom, dst.height());
  for (std::int64_t y = firstRow; y < endRow; ++y) {
    const int row = static_cast<int>(y);
    if (thin) {
      FillRun(dst, row, left, right, pen);
      continue;
    }
    const std::int64_t local = y - top;
    const Span here = spans.Row(local);
    if (here.empty()) continue;
    // The inside is what the rows above and below also cover; the shape is convex, so that is
    // one run between two runs of outline.
    const Span above = spans.Row(local - 1), below = spans.Row(local + 1);
    const std::int64_t innerLeft = std::max({here.left + 1, above.left, below.left});
    const std::int64_t innerRight = std::min({here.right - 1, above.right, below.right});
    if (above.empty() || below.empty() || innerLeft > innerRight) {
      FillRun(dst, row, left + here.left, left + here.right + 1, pen);
      continue;
    }
    FillRun(dst, row, left + here.left, left + innerLeft, pen);
    FillRun(dst, row, left + innerLeft, left + innerRight + 1, brush);
    FillRun(dst, row, left + innerRight + 1, left + here.right + 1, pen);
  }
}

}  // namespace vantor::gfx
