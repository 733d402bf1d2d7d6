// The window system side of the animations and edges: GetWindowRect, DrawAnimatedRects, DrawEdge.
#include "ui_drawing/window_drawing_win32.h"

#include <cstdint>

#include "ui_drawing/frame_edge.h"
#include "ui_drawing/window_animation.h"

namespace vantor::ui_drawing {
namespace {

RECT ToRect(const gfx::Rect& r) { return {r.left, r.top, r.right, r.bottom}; }

class Win32AnimationSystem final : public AnimationSystem {
 public:
  std::optional<gfx::Rect> WindowRectangle(WindowHandle window) override {
    RECT r{};
    // The empty result makes AnimateOpen and AnimateClose skip the drawing, so a zeroed rectangle
    // never reaches the system.
    if (!GetWindowRect(reinterpret_cast<HWND>(window), &r)) return std::nullopt;
    return gfx::Rect{r.left, r.top, r.right, r.bottom};
  }
  void DrawAnimatedRects(WindowHandle window, int animation, const gfx::Rect& from, const gfx::Rect& to) override {
    const RECT a = ToRect(from), b = ToRect(to);
    ::DrawAnimatedRects(reinterpret_cast<HWND>(window), animation, &a, &b);
  }
};

// DrawEdge with the box's rectangles moved to where the box lies in the device context.
class Win32EdgeDrawer final : public EdgeDrawer {
 public:
  Win32EdgeDrawer(HDC dc, int x, int y) : dc_(dc), x_(x), y_(y) {}
  void DrawEdge(const gfx::Rect& r, unsigned edge, unsigned flags) override {
    // All four edges shift by the same offset, so the size is kept: a 100 x 50 box at (10, 20)
    // becomes 10, 20, 110, 70.
    RECT rc{r.left + x_, r.top + y_, r.right + x_, r.bottom + y_};
    ::DrawEdge(dc_, &rc, edge, flags);
  }

 private:
  // Borrowed from the caller, who must keep it valid while the drawer is in use; it is not
  // released here.
  HDC dc_;
  int x_, y_;
};

WindowHandle HandleOf(HWND window) { return reinterpret_cast<WindowHandle>(window); }

}  // namespace

void SetAnchorToCursor() {
  POINT p{};
  std::optional<ScreenPoint> cursor;
  // When the call fails, cursor stays empty and the anchor goes to (0, 0) instead of keeping its
  // earlier position.
  if (GetCursorPos(&p)) cursor = ScreenPoint{p.x, p.y};
  SetAnchorFromCursor(TheAnchor(), cursor);
}

void AnimateOpen(HWND window) {
  Win32AnimationSystem system;
  // Three arguments select the overload that works on an AnimationSystem. The system object holds
  // no state, so a local one per call is enough.
  AnimateOpen(system, HandleOf(window), TheAnchor());
}

void AnimateClose(HWND window) {
  Win32AnimationSystem system;
  AnimateClose(system, HandleOf(window), TheAnchor());
}

void DrawFrameEdge(HDC dc, int x, int y, int width, int height, UINT edgeStyle) {
  Win32EdgeDrawer drawer(dc, x, y);
  // The box starts at 0, 0 because the drawer adds x and y itself; giving them here as well would
  // shift the edge twice.
  DrawFrameEdge(drawer, BoxScale{0, 0, static_cast<double>(width), static_cast<double>(height)}, edgeStyle);
}

}  // namespace vantor::ui_drawing
