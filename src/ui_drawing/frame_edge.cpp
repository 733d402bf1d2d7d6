/*
 * Turns a box's scale into whole-number edges and passes them to an EdgeDrawer. Width and height
 * serve directly as right and bottom, which matches the box when its origin is (0, 0).
 */
#include "ui_drawing/frame_edge.h"

#include <cmath>

#include "units/rounding.h"

namespace vantor::ui_drawing {
namespace {

int RoundToInt32(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return 2147483647;
  // Written as a subtraction because 2147483648 does not fit an int literal.
  if (v <= -2147483648.0) return -2147483647 - 1;
  return *units::RoundHalfEvenToInt32(v);
}

}  // namespace

gfx::Rect FrameEdgeRect(const BoxScale& box) {
  return {RoundToInt32(box.ScaleLeft), RoundToInt32(box.ScaleTop), RoundToInt32(box.ScaleWidth),
          RoundToInt32(box.ScaleHeight)};
}

void DrawFrameEdge(EdgeDrawer& drawer, const BoxScale& box, unsigned edgeStyle) {
  drawer.DrawEdge(FrameEdgeRect(box), edgeStyle, kBfRect);
}

}  // namespace vantor::ui_drawing
