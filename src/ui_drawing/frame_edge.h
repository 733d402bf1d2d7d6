// DrawFrameEdge: a three-dimensional edge along all four borders of a picture box, from the box's
// scale (its coordinate system), each value rounded to the nearest integer (halves to even).
#pragma once

#include "gfx/raster_ops.h"

namespace vantor::ui_drawing {

inline constexpr unsigned kEdgeRaised = 5;  // EDGE_RAISED: raised outer and raised inner border
inline constexpr unsigned kBfRect = 15;     // BF_RECT: all four sides

// A picture box's coordinate system; in pixels with its origin at (0, 0) it is its client area.
struct BoxScale {
  double ScaleLeft = 0, ScaleTop = 0, ScaleWidth = 0, ScaleHeight = 0;
};

class EdgeDrawer {
 public:
  virtual ~EdgeDrawer() = default;
  virtual void DrawEdge(const gfx::Rect& r, unsigned edge, unsigned flags) = 0;
};

// (ScaleLeft, ScaleTop, ScaleWidth, ScaleHeight) as a rectangle; values outside the 32-bit range
// (and NaN, as 0) are clamped to it.
gfx::Rect FrameEdgeRect(const BoxScale& box);

void DrawFrameEdge(EdgeDrawer& drawer, const BoxScale& box, unsigned edgeStyle);

}  // namespace vantor::ui_drawing
