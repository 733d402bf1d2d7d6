// StretchBlt in COLORONCOLOR mode (to be matched against GDI; nearest neighbour for now).
#include <algorithm>

#include "gfx/raster_ops.h"

namespace vantor::gfx {

void StretchBlt(Surface& dst, int dx, int dy, int dw, int dh, const Surface& src, int sx, int sy, int sw, int sh) {
  if (dw == 0 || dh == 0 || sw == 0 || sh == 0) return;
  for (int j = 0; j < std::abs(dh); ++j) {
    const int y = dh > 0 ? dy + j : dy - 1 - j;
    if (y < 0 || y >= dst.height()) continue;
    const long long syy = sh > 0 ? sy + (static_cast<long long>(j) * sh) / std::abs(dh)
                                 : sy - 1 - (static_cast<long long>(j) * -sh) / std::abs(dh);
    if (syy < 0 || syy >= src.height()) continue;
    for (int i = 0; i < std::abs(dw); ++i) {
      const int x = dw > 0 ? dx + i : dx - 1 - i;
      if (x < 0 || x >= dst.width()) continue;
      const long long sxx = sw > 0 ? sx + (static_cast<long long>(i) * sw) / std::abs(dw)
                                   : sx - 1 - (static_cast<long long>(i) * -sw) / std::abs(dw);
      if (sxx < 0 || sxx >= src.width()) continue;
      dst.row(y)[x] = src.row(static_cast<int>(syy))[sxx];
    }
  }
}

}  // namespace vantor::gfx
