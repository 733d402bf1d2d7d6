// FillRect and BitBlt: clip both rectangles, then run one row function per raster operation.
#include <algorithm>
#include <cstring>

#include "gfx/raster_ops.h"

namespace vantor::gfx {
namespace {

using RowFn = void (*)(Pixel* d, const Pixel* s, int n);

void RowSrcCopy(Pixel* d, const Pixel* s, int n) { std::memmove(d, s, static_cast<std::size_t>(n) * sizeof(Pixel)); }
void RowSrcAnd(Pixel* d, const Pixel* s, int n) { for (int i = 0; i < n; ++i) d[i] &= s[i]; }
void RowSrcPaint(Pixel* d, const Pixel* s, int n) { for (int i = 0; i < n; ++i) d[i] |= s[i]; }
void RowSrcInvert(Pixel* d, const Pixel* s, int n) { for (int i = 0; i < n; ++i) d[i] ^= s[i]; }
void RowMergePaint(Pixel* d, const Pixel* s, int n) { for (int i = 0; i < n; ++i) d[i] |= ~s[i]; }
void RowNotSrcCopy(Pixel* d, const Pixel* s, int n) { for (int i = 0; i < n; ++i) d[i] = ~s[i]; }

constexpr RowFn kRowFunctions[] = {RowSrcCopy, RowSrcAnd, RowSrcPaint, RowSrcInvert, RowMergePaint, RowNotSrcCopy};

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
  if (w <= 0 || h <= 0) return;
  // Work in 64 bits so that extreme coordinates cannot overflow while clipping.
  long long x0 = dx, y0 = dy, sx0 = sx, sy0 = sy, cw = w, ch = h;
  auto clipStart = [](long long& d, long long& s, long long& len) {
    const long long shift = std::max({0LL, -d, -s});
    d += shift;
    s += shift;
    len -= shift;
  };
  clipStart(x0, sx0, cw);
  clipStart(y0, sy0, ch);
  cw = std::min({cw, dst.width() - x0, src.width() - sx0});
  ch = std::min({ch, dst.height() - y0, src.height() - sy0});
  if (cw <= 0 || ch <= 0) return;
  const RowFn fn = kRowFunctions[static_cast<int>(rop)];
  for (long long y = 0; y < ch; ++y)
    fn(dst.row(static_cast<int>(y0 + y)) + x0, src.row(static_cast<int>(sy0 + y)) + sx0, static_cast<int>(cw));
}

}  // namespace vantor::gfx
