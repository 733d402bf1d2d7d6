// The Command button's face: the eight ring pieces, the GDI-style gradient, the ring copied at
// its own size and stretched, and the caption's place.
#include "controls/button_face.h"

#include <gtest/gtest.h>

#include "controls/button_skin.h"

namespace vantor::controls {
namespace {

// Differs from the gradient's colours, so a pixel that was not painted can be recognised.
constexpr gfx::Pixel kClear = gfx::MakePixel(1, 2, 3);

TEST(RingPiecesTest, CornersKeepTheirSizeAndEdgesStretchToTheFace) {
  // Each row is the rectangle in the skin and then the one on the face, as x, y, width and height,
  // going clockwise from the top left corner. The edges fill what the corners leave: 100 - 8 = 92
  // across and 30 - 8 = 22 down.
  const std::array<RingPiece, 8> expected = {{
      {{0, 0, 4, 4}, {0, 0, 4, 4}},
      {{4, 0, 56, 4}, {4, 0, 92, 4}},
      {{60, 0, 4, 4}, {96, 0, 4, 4}},
      {{60, 4, 4, 17}, {96, 4, 4, 22}},
      {{60, 21, 4, 4}, {96, 26, 4, 4}},
      {{4, 21, 56, 4}, {4, 26, 92, 4}},
      {{0, 21, 4, 4}, {0, 26, 4, 4}},
      {{0, 4, 4, 17}, {0, 4, 4, 22}},
  }};
  EXPECT_EQ(RingPieces(100, 30), expected);
}

TEST(ButtonFaceTest, ExactSkinSizeShowsTheRingAsItIsAndTheGradientInside) {
  const gfx::Surface& skin = SkinPicture(ButtonSkin::HighLight);
  gfx::Surface face(kSkinWidth, kSkinHeight);
  PaintButtonFace(face, skin, false, kClear);
  gfx::Surface gradient(kSkinWidth, kSkinHeight, kClear);
  DrawFaceGradient(gradient, false);
  for (int y = 0; y < kSkinHeight; ++y)
    for (int x = 0; x < kSkinWidth; ++x) {
      const bool ring = x < 4 || y < 4 || x >= kSkinWidth - 4 || y >= kSkinHeight - 4;
      ASSERT_EQ(face.at(x, y), ring ? skin.at(x, y) : gradient.at(x, y)) << x << "," << y;
    }
}

TEST(ButtonFaceTest, WideFaceKeepsFourPixelCornersAndStretchesOnlyTheEdges) {
  const gfx::Surface& skin = SkinPicture(ButtonSkin::Selected);
  gfx::Surface face(150, 40);
  PaintButtonFace(face, skin, true, kClear);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(face.at(x, y), skin.at(x, y));
      // The bottom right corner starts 4 pixels before each end: at 146, 36 on the face and at 60,
      // 21 in the skin.
      EXPECT_EQ(face.at(146 + x, 36 + y), skin.at(60 + x, 21 + y));
    }
  // Edges come from the skin's edge columns and rows only (56 columns spread over 142).
  EXPECT_EQ(face.at(4, 0), skin.at(4, 0));
  // The last edge column on the face takes the last one in the skin, so nothing leaks in from the
  // corner.
  EXPECT_EQ(face.at(145, 1), skin.at(59, 1));
  EXPECT_EQ(face.at(2, 4), skin.at(2, 4));
  EXPECT_EQ(face.at(2, 35), skin.at(2, 20));
}

TEST(FaceGradientTest, RunsLightToDarkOverAllButTheLastRowAndColumn) {
  gfx::Surface face(20, 11, kClear);
  DrawFaceGradient(face, false);
  EXPECT_EQ(face.at(0, 0), kGradientLight);
  // Row 9 of 10: (255 * 1 + 198 * 9) / 10 etc., truncated as GDI does.
  EXPECT_EQ(face.at(18, 9), gfx::MakePixel(203, 202, 219));
  EXPECT_EQ(face.at(5, 10), kClear) << "the bottom row is outside the gradient rectangle";
  EXPECT_EQ(face.at(19, 3), kClear) << "so is the right column";

  gfx::Surface reversed(20, 11, kClear);
  DrawFaceGradient(reversed, true);
  EXPECT_EQ(reversed.at(0, 0), kGradientDark);
  // Dark to light now: (198 * 1 + 255 * 9) / 10 = 249.3, cut to 249.
  EXPECT_EQ(reversed.at(0, 9), gfx::MakePixel(249, 249, 251));
}

TEST(ButtonFaceTest, TinyAndEmptyFacesAreDrawnWithoutHarm) {
  // All but 8 by 8 are too small for two corners in at least one direction, and 8 by 8 leaves no
  // room for edges.
  for (const auto& [w, h] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {5, 3}, {8, 8}, {300, 2}}) {
    gfx::Surface face(w, h);
    PaintButtonFace(face, SkinPicture(ButtonSkin::Normal), false, kClear);
    EXPECT_EQ(face.width(), w);
  }
}

TEST(CaptionTopTest, CentredTenTwipsAboveTheMiddle) {
  struct Case {
    int faceHeight, captionHeight, top;
  };
  // At 15 twips to the pixel, ten are 0.67: heights 25 and 13 give 6 - 0.67 = 5.33, so 5, and 25
  // and 12 give 5.83, so 6. A caption taller than the face starts above it.
  for (const Case& c : {Case{25, 13, 5}, Case{25, 12, 6}, Case{40, 13, 13}, Case{13, 13, -1}, Case{10, 20, -6}})
    EXPECT_EQ(CaptionTop(c.faceHeight, c.captionHeight), c.top) << c.faceHeight << " / " << c.captionHeight;
}

}  // namespace
}  // namespace vantor::controls
