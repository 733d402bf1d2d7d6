// The settings window grows out of the anchor point when it opens and shrinks back into it when
// it closes; the operating system draws the moving outline. This prepares the rectangles. A
// window whose rectangle cannot be read is not animated (it simply opens or closes).
#pragma once

#include <cstdint>
#include <optional>

#include "gfx/raster_ops.h"

namespace vantor::ui_drawing {

// The screen point (pixels) the settings window opens from and closes into; (0, 0) until set.
struct WindowAnchor {
  std::int16_t AnchorX = 0;
  std::int16_t AnchorY = 0;
};

// The program's one anchor; it keeps its value until the process ends.
WindowAnchor& TheAnchor();

struct ScreenPoint {
  int x = 0, y = 0;
};
// The anchor becomes the cursor position, or (0, 0) when it could not be read. Coordinates
// beyond the 16-bit range are clamped to it.
void SetAnchorFromCursor(WindowAnchor& anchor, std::optional<ScreenPoint> cursor);

// The empty rectangle at the anchor point.
gfx::Rect AnchorRectangle(const WindowAnchor& anchor);

using WindowHandle = std::uintptr_t;
inline constexpr int kIdAniCaption = 3;  // IDANI_CAPTION: the caption outline moves

// What the animation needs of the window system.
class AnimationSystem {
 public:
  virtual ~AnimationSystem() = default;
  virtual std::optional<gfx::Rect> WindowRectangle(WindowHandle window) = 0;  // screen pixels
  // Returns once the animation has been drawn (or at once where the system draws none).
  virtual void DrawAnimatedRects(WindowHandle window, int animation, const gfx::Rect& from,
                                 const gfx::Rect& to) = 0;
};

void AnimateOpen(AnimationSystem& system, WindowHandle window, const WindowAnchor& anchor);
void AnimateClose(AnimationSystem& system, WindowHandle window, const WindowAnchor& anchor);

}  // namespace vantor::ui_drawing
