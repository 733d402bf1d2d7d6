// One-pixel lines: the start pixel is drawn, the end pixel is not (simple Bresenham for now).
#include <cstdlib>

#include "gfx/raster_ops.h"

namespace vantor::gfx {

void DrawLine(Surface& dst, int x0, int y0, int x1, int y1, Pixel value) {
  long long x = x0, y = y0;
  const long long dx = std::llabs(static_cast<long long>(x1) - x0), dy = -std::llabs(static_cast<long long>(y1) - y0);
  const int stepX = x0 < x1 ? 1 : -1, stepY = y0 < y1 ? 1 : -1;
  long long err = dx + dy;
  while (!(x == x1 && y == y1)) {
    if (dst.Contains(static_cast<int>(x), static_cast<int>(y))) dst.row(static_cast<int>(y))[x] = value;
    const long long e2 = 2 * err;
    if (e2 >= dy) { err += dy; x += stepX; }
    if (e2 <= dx) { err += dx; y += stepY; }
  }
}

}  // namespace vantor::gfx
