// Filled ellipses with a one-pixel outline inside the bounding rectangle (simple form for now).
#include <algorithm>
#include <cmath>

#include "gfx/raster_ops.h"

namespace vantor::gfx {

void FillEllipse(Surface& dst, int left, int top, int right, int bottom, Pixel pen, Pixel brush) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const double cx = (left + right - 1) / 2.0, cy = (top + bottom - 1) / 2.0;
  const double rx = (right - left) / 2.0, ry = (bottom - top) / 2.0;
  if (rx <= 0 || ry <= 0) return;
  const int y0 = std::max(top, 0), y1 = std::min(bottom, dst.height());
  const int x0 = std::max(left, 0), x1 = std::min(right, dst.width());
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const double nx = (x - cx) / rx, ny = (y - cy) / ry;
      const double d = nx * nx + ny * ny;
      if (d <= 1.0) dst.row(y)[x] = d > (1 - 1.5 / std::min(rx, ry)) ? pen : brush;
    }
}

}  // namespace vantor::gfx
