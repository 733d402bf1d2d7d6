// The hand is a union of rounded bars (the raised index finger, three bent fingers, the thumb)
// over a palm; its outline is every hand pixel beside a pixel outside it, and short creases part
// the bent fingers. The index finger's rounded top row holds the hot spot.
#include "config_ui/resources/hand_cursor.h"

#include <algorithm>

namespace vantor::config_ui {
namespace {

struct Bar {
  double left, top, right, bottom, radius;  // pixel edges; corners rounded by `radius`
};

// Index finger, the three bent fingers, thumb, palm and wrist.
constexpr Bar kHand[] = {
    {10, 1, 15, 19, 2.5}, {15, 10, 19, 20, 2.0}, {19, 11, 23, 21, 2.0}, {23, 12, 27, 22, 2.0},
    {4, 15, 11, 21, 2.5}, {8, 17, 27, 28, 4.0},  {10, 26, 25, 31, 1.0},
};

// Creases between the bent fingers and between the thumb and the palm: (x, first row, last row).
constexpr int kCreases[][3] = {{15, 12, 17}, {19, 13, 18}, {23, 14, 19}, {10, 18, 20}};

bool InsideBar(const Bar& b, double px, double py) {
  if (px < b.left || px >= b.right || py < b.top || py >= b.bottom) return false;
  const double cx = std::clamp(px, b.left + b.radius, b.right - b.radius);
  const double cy = std::clamp(py, b.top + b.radius, b.bottom - b.radius);
  return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= b.radius * b.radius;
}

bool InsideHand(int x, int y) {
  if (x < 0 || y < 0 || x >= kHandCursorSize || y >= kHandCursorSize) return false;
  for (const Bar& b : kHand)
    if (InsideBar(b, x + 0.5, y + 0.5)) return true;
  return false;
}

}  // namespace

HandCursorPixels PaintHandCursor() {
  HandCursorPixels pixels{};
  for (int y = 0; y < kHandCursorSize; ++y)
    for (int x = 0; x < kHandCursorSize; ++x) {
      if (!InsideHand(x, y)) continue;
      const bool edge = !InsideHand(x - 1, y) || !InsideHand(x + 1, y) || !InsideHand(x, y - 1) || !InsideHand(x, y + 1);
      pixels[static_cast<std::size_t>(y * kHandCursorSize + x)] = edge ? CursorPixel::Black : CursorPixel::White;
    }
  for (const auto& crease : kCreases)
    for (int y = crease[1]; y <= crease[2]; ++y) {
      auto& p = pixels[static_cast<std::size_t>(y * kHandCursorSize + crease[0])];
      if (p != CursorPixel::Clear) p = CursorPixel::Black;
    }
  return pixels;
}

CursorPlanes ToCursorPlanes(const HandCursorPixels& pixels) {
  CursorPlanes planes;
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    const auto bit = static_cast<std::uint8_t>(0x80u >> (i % 8));
    if (pixels[i] == CursorPixel::Clear) planes.andPlane[i / 8] |= bit;
    if (pixels[i] == CursorPixel::White) planes.xorPlane[i / 8] |= bit;
  }
  return planes;
}

}  // namespace vantor::config_ui
