/*
 * Paints a button's face onto one surface in layers: clear colour, gradient, then the skin's ring
 * fitted to the face. Later layers overwrite earlier ones, so PaintButtonFace fixes their order.
 * RingPieces only computes rectangles, and CaptionTop is separate arithmetic for placing text.
 */
#include "controls/button_face.h"

#include <cmath>

#include "controls/button_skin.h"

namespace vantor::controls {

// Each edge stretches along one axis only: on a 100 x 30 face the top edge goes from 56 to 92
// pixels wide. The skin's middle is in no piece, so the gradient shows there.
std::array<RingPiece, 8> RingPieces(int w, int h) {
  constexpr int c = kSkinRing, sw = kSkinWidth, sh = kSkinHeight;
  constexpr int edgeW = sw - 2 * c, edgeH = sh - 2 * c;  // 56 and 17
  return {{
      {{0, 0, c, c}, {0, 0, c, c}},
      {{c, 0, edgeW, c}, {c, 0, w - 2 * c, c}},
      {{sw - c, 0, c, c}, {w - c, 0, c, c}},
      {{sw - c, c, c, edgeH}, {w - c, c, c, h - 2 * c}},
      {{sw - c, sh - c, c, c}, {w - c, h - c, c, c}},
      {{c, sh - c, edgeW, c}, {c, h - c, w - 2 * c, c}},
      {{0, sh - c, c, c}, {0, h - c, c, c}},
      {{0, c, c, edgeH}, {0, c, c, h - 2 * c}},
  }};
}

void DrawFaceGradient(gfx::Surface& face, bool reversed) {
  const int len = face.height() - 1;  // the gradient's bottom edge is excluded, as in GDI
  const int right = face.width() - 1;
  // channel divides by len, so a face one pixel high must leave here.
  if (len <= 0 || right <= 0) return;
  const gfx::Pixel top = reversed ? kGradientDark : kGradientLight;
  const gfx::Pixel bottom = reversed ? kGradientLight : kGradientDark;
  // Channels as GradientFill takes them: 16 bits, the 8-bit value times 256.
  auto channel = [len](std::uint8_t a, std::uint8_t b, int pos) {
    // Halfway down with len 24, 255 to 198 gives 57984, and 57984 / 256 is cut to 226.
    const long long mixed = (static_cast<long long>(a) * 256 * (len - pos) + static_cast<long long>(b) * 256 * pos) / len;
    return static_cast<std::uint8_t>(mixed / 256);
  };
  for (int y = 0; y < len; ++y) {
    const gfx::Pixel p = gfx::MakePixel(channel(gfx::Red(top), gfx::Red(bottom), y),
                                        channel(gfx::Green(top), gfx::Green(bottom), y),
                                        channel(gfx::Blue(top), gfx::Blue(bottom), y));
    gfx::FillRect(face, {0, y, right, y + 1}, p);
  }
}

void PaintButtonFace(gfx::Surface& face, const gfx::Surface& skin, bool gradientReversed, gfx::Pixel clearColour) {
  gfx::Fill(face, clearColour);
  DrawFaceGradient(face, gradientReversed);
  for (const RingPiece& p : RingPieces(face.width(), face.height()))
    gfx::StretchBlt(face, p.to.x, p.to.y, p.to.width, p.to.height, skin, p.from.x, p.from.y, p.from.width,
                    p.from.height);
}

int CaptionTop(int faceHeight, int captionHeight, int twipsPerPixel) {
  if (twipsPerPixel <= 0) twipsPerPixel = 15;
  // Heights 25 and 13 at 15 twips give (180 - 20) / 2 = 80 twips; 5.33 pixels rounds to 5.
  const double topTwips = (static_cast<double>(faceHeight - captionHeight) * twipsPerPixel - 20) / 2;
  return static_cast<int>(std::lround(topTwips / twipsPerPixel));
}

}  // namespace vantor::controls
