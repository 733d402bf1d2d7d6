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
    if (!GetWindowRect(reinterpret_cast<HWND>(window), &r)) return std::nullopt;
    return gfx::Rect{r.left, r.top, r.right, r.bottom};
  }
  void DrawAnimatedRects(WindowHandle window, int animation, const gfx::Rect& from, const gfx::Rect& to) override {
    const RECT a = ToRect(from), b = ToRect(to);
    ::DrawAnimatedRects(reinterpret_cast<HWND>(window), animation, &a, &b);
  }
};

class Win32EdgeDrawer final : public EdgeDrawer {
 public:
  explicit Win32EdgeDrawer(HDC dc) : dc_(dc) {}
  void DrawEdge(const gfx::Rect& r, unsigned edge, unsigned flags) override {
    RECT rc = ToRect(r);
    ::DrawEdge(dc_, &rc, edge, flags);
  }

 private:
  HDC dc_;
};

WindowHandle HandleOf(HWND window) { return reinterpret_cast<WindowHandle>(window); }

}  // namespace

void SetAnchorToCursor() {
  POINT p{};
  std::optional<ScreenPoint> cursor;
  if (GetCursorPos(&p)) cursor = ScreenPoint{p.x, p.y};
  SetAnchorFromCursor(TheAnchor(), cursor);
}

void AnimateOpen(HWND window) {
  Win32AnimationSystem system;
  AnimateOpen(system, HandleOf(window), TheAnchor());
}

void AnimateClose(HWND window) {
  Win32AnimationSystem system;
  AnimateClose(system, HandleOf(window), TheAnchor());
}

void DrawFrameEdge(HDC dc, HWND box, UINT edgeStyle) {
  RECT client{};
  GetClientRect(box, &client);
  Win32EdgeDrawer drawer(dc);
  DrawFrameEdge(drawer, BoxScale{0, 0, static_cast<double>(client.right), static_cast<double>(client.bottom)},
                edgeStyle);
}

void DrawFrameEdge(HWND box, UINT edgeStyle) {
  HDC dc = GetDC(box);
  if (!dc) return;
  DrawFrameEdge(dc, box, edgeStyle);
  ReleaseDC(box, dc);
}

}  // namespace vantor::ui_drawing
