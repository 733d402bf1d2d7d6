// The settings window's own pointer over the file list and the link: a pointing hand, 32 x 32,
// its hot spot on the fingertip. White inside a black outline, so it shows on any background.
#pragma once

#include <array>
#include <cstdint>

namespace vantor::config_ui {

inline constexpr int kHandCursorSize = 32;
inline constexpr int kHandHotSpotX = 12, kHandHotSpotY = 1;

enum class CursorPixel : std::uint8_t { Clear, Black, White };
using HandCursorPixels = std::array<CursorPixel, kHandCursorSize * kHandCursorSize>;  // row by row

HandCursorPixels PaintHandCursor();

// The two planes a monochrome system cursor is made of, rows of 32 bits with the leftmost pixel
// in the highest bit: where AND is 1 the screen shows through, where XOR is 1 the pixel is white.
struct CursorPlanes {
  std::array<std::uint8_t, kHandCursorSize * kHandCursorSize / 8> andPlane{}, xorPlane{};
};
CursorPlanes ToCursorPlanes(const HandCursorPixels& pixels);

}  // namespace vantor::config_ui
