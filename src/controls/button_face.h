// DrawState's picture work for the Command button: the vertical face gradient, the skin's border
// ring in eight pieces (corners unscaled, edges stretched) and where the caption goes. Sizes are
// pixels of the control; a face narrower or lower than 8 pixels gets its edges mirrored, as the
// negative sizes of the pieces make StretchBlt do.
#pragma once

#include <array>

#include "gfx/raster_ops.h"
#include "gfx/surface.h"

namespace vantor::controls {

// The gradient's two colours, from the texts "&HFFFFFF" and "&HC6C5D7" read as red, green, blue.
inline constexpr gfx::Pixel kGradientLight = gfx::MakePixel(255, 255, 255);
inline constexpr gfx::Pixel kGradientDark = gfx::MakePixel(198, 197, 215);

struct PieceRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const PieceRect&, const PieceRect&) = default;
};
struct RingPiece {
  PieceRect from;  // in the 64 x 25 skin picture
  PieceRect to;    // on the face
  friend bool operator==(const RingPiece&, const RingPiece&) = default;
};

// Top-left corner, top edge, top-right corner, right edge, bottom-right corner, bottom edge,
// bottom-left corner, left edge.
std::array<RingPiece, 8> RingPieces(int faceWidth, int faceHeight);

// GradientFill in rectangle mode, top to bottom, from (0, 0) to (width - 1, height - 1): the last
// row and column are left as they are. Light at the top unless reversed.
void DrawFaceGradient(gfx::Surface& face, bool reversed);

// Clear to `clearColour`, gradient, then the eight ring pieces of `skin`.
void PaintButtonFace(gfx::Surface& face, const gfx::Surface& skin, bool gradientReversed, gfx::Pixel clearColour);

// The caption's top in pixels: (H - caption height - 20 twips) / 2, i.e. centred and 10 twips
// higher, rounded to the nearest pixel.
int CaptionTop(int faceHeight, int captionHeight, int twipsPerPixel = 15);

}  // namespace vantor::controls
