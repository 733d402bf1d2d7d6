// Raster operations on Surfaces with the results of GDI on 32-bit DIB sections. Every operation
// clips to both surfaces; negative sizes, rectangles partly or wholly outside, extreme int
// coordinates and empty surfaces are ordinary input. A negative size reaches back from the origin
// pixel: origin + size + 1 .. origin, as GDI counts it.
#pragma once

#include "gfx/surface.h"

namespace vantor::gfx {

struct Rect {  // left, top inclusive; right, bottom exclusive (as RECT)
  int left = 0, top = 0, right = 0, bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool IsEmpty() const { return right <= left || bottom <= top; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

// The binary raster operations that the program uses, as GDI defines them (all 32 bits).
enum class Rop {
  SrcCopy,     // D = S
  SrcAnd,      // D = S & D
  SrcPaint,    // D = S | D
  SrcInvert,   // D = S ^ D
  MergePaint,  // D = ~S | D
  NotSrcCopy,  // D = ~S
};

// Fills the rectangle (clipped) with one pixel value.
void FillRect(Surface& dst, Rect r, Pixel value);
inline void Fill(Surface& dst, Pixel value) { FillRect(dst, {0, 0, dst.width(), dst.height()}, value); }

// BitBlt: w x h pixels from (sx, sy) of src onto (dx, dy) of dst; a negative w or h moves both
// rectangles alike (no mirroring). Overlapping rectangles of one surface (or of two surfaces
// wrapping the same memory) read the source as it was before the call. An unknown rop draws nothing.
void BitBlt(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy, Rop rop);

// StretchBlt with SRCCOPY in COLORONCOLOR mode: nearest-neighbour, shrinking drops rows and
// columns (which ones: stretch_map.h), no blending. A negative size mirrors that rectangle. Pixels
// whose source pixel lies outside src are left as they are.
void StretchBlt(Surface& dst, int dx, int dy, int dw, int dh, const Surface& src, int sx, int sy,
                int sw, int sh);

// A one-pixel line as MoveToEx/LineTo draw it: the start pixel is drawn, the end pixel is not.
void DrawLine(Surface& dst, int x0, int y0, int x1, int y1, Pixel value);

// Ellipse(l, t, r, b) with a one-pixel pen and a solid brush: the outline in `pen`, the inside in
// `brush`, within columns l .. r-1 and rows t .. b-1. An inverted rectangle is swapped first, so
// a circle of radius -1 about (x, y) draws the 2 x 2 block at x-1 .. x, y-1 .. y.
void FillEllipse(Surface& dst, int left, int top, int right, int bottom, Pixel pen, Pixel brush);

}  // namespace vantor::gfx
