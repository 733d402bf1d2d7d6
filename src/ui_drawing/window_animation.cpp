/*
 * Keeps the anchor point and turns it into a rectangle without area, which is the start of the
 * opening animation and the end of the closing one. The anchor has to be set before AnimateOpen
 * for the outline to start at the cursor.
 */
#include "ui_drawing/window_animation.h"

#include <algorithm>
#include <limits>

namespace vantor::ui_drawing {
namespace {

// A cursor at x = 40000 becomes 32767; a plain cast would wrap it to -25536.
std::int16_t ClampToInt16(int v) {
  return static_cast<std::int16_t>(std::clamp<int>(v, std::numeric_limits<std::int16_t>::min(),
                                                   std::numeric_limits<std::int16_t>::max()));
}

}  // namespace

WindowAnchor& TheAnchor() {
  static WindowAnchor anchor;
  return anchor;
}

void SetAnchorFromCursor(WindowAnchor& anchor, std::optional<ScreenPoint> cursor) {
  const ScreenPoint p = cursor.value_or(ScreenPoint{});
  anchor.AnchorX = ClampToInt16(p.x);
  anchor.AnchorY = ClampToInt16(p.y);
}

gfx::Rect AnchorRectangle(const WindowAnchor& anchor) {
  return {anchor.AnchorX, anchor.AnchorY, anchor.AnchorX, anchor.AnchorY};
}

void AnimateOpen(AnimationSystem& system, WindowHandle window, const WindowAnchor& anchor) {
  if (const auto r = system.WindowRectangle(window))
    system.DrawAnimatedRects(window, kIdAniCaption, AnchorRectangle(anchor), *r);
}

void AnimateClose(AnimationSystem& system, WindowHandle window, const WindowAnchor& anchor) {
  // The same two rectangles as in AnimateOpen, in reverse order.
  if (const auto r = system.WindowRectangle(window))
    system.DrawAnimatedRects(window, kIdAniCaption, *r, AnchorRectangle(anchor));
}

}  // namespace vantor::ui_drawing
