// Raster operations on Surfaces with the results of GDI on 32-bit DIB sections. Every operation
// clips to both surfaces; negative sizes, rectangles partly or wholly outside and empty surfaces
// are ordinary input and simply draw less (or nothing).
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

// BitBlt: w x h pixels from (sx, sy) of src onto (dx, dy) of dst. Source and destination may be
// the same surface only when the rectangles do not overlap.
void BitBlt(Surface& dst, int dx, int dy, int w, int h, const Surface& src, int sx, int sy, Rop rop);

// StretchBlt with SRCCOPY in COLORONCOLOR mode: nearest-neighbour, shrinking drops rows and
// columns, no blending. Negative sizes mirror as GDI does.
void StretchBlt(Surface& dst, int dx, int dy, int dw, int dh, const Surface& src, int sx, int sy,
                int sw, int sh);

// A one-pixel line as MoveToEx/LineTo draw it: the start pixel is drawn, the end pixel is not.
void DrawLine(Surface& dst, int x0, int y0, int x1, int y1, Pixel value);

// Ellipse(l, t, r, b) with a one-pixel pen and a solid brush: the outline in `pen`, the inside in
// `brush`. An inverted rectangle is normalised as GDI does.
void FillEllipse(Surface& dst, int left, int top, int right, int bottom, Pixel pen, Pixel brush);

}  // namespace vantor::gfx
