// Placement of pictures at actual size and fitted (the 1024 x 768 worked example and its edges),
// and their drawing on the background colour.
#include "saver/picture_composition.h"

#include <gtest/gtest.h>

namespace vantor::saver {
namespace {

const units::TwipsScale k96 = units::TwipsScale::ForDpi(96, 96);

PictureSize PixelsAt96(int w, int h) { return {units::Twips{w} * 15, units::Twips{h} * 15}; }

struct PlacementCase {
  const char* name;
  int pictureW, pictureH;
  std::int16_t imageSize;
  Placement expected;
};

// The worked example on a 1024 x 768 screen, and the edge cases around it.
const PlacementCase kCases[] = {
    {"actual 800x600", 800, 600, 0, {112, 84, 800, 600, 800, 600, false}},
    {"fitted 800x600", 800, 600, 1, {0, 0, 1024, 768, 800, 600, true}},
    {"fitted 600x800", 600, 800, 1, {224, 0, 576, 768, 600, 800, true}},
    {"fitted 1000x900", 1000, 900, 1, {0, -76, 1024, 921, 1000, 900, true}},
    {"screen size actual", 1024, 768, 0, {0, 0, 1024, 768, 1024, 768, false}},
    {"screen size fitted", 1024, 768, 1, {0, 0, 1024, 768, 1024, 768, true}},
    {"small fitted to width", 100, 50, 1, {0, 128, 1024, 512, 100, 50, true}},
    {"larger than screen actual", 1200, 900, 0, {-88, -66, 1200, 900, 1200, 900, false}},
    // The twips arithmetic truncates the fitted width before the margin is halved: 223, not 224.
    {"fitted 601x800", 601, 800, 1, {223, 0, 576, 768, 601, 800, true}},
    {"square fitted by height", 500, 500, 2, {128, 0, 768, 768, 500, 500, true}},
};

TEST(PlacePictureTest, WorkedExampleAndEdges) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PlacePicture(PixelsAt96(c.pictureW, c.pictureH), PixelsAt96(1024, 768), k96, c.imageSize), c.expected);
  }
}

TEST(PlacePictureTest, InitialGreySquareIsPlacedFromItsTwips) {
  // 855 twips is 57 pixels; (15360 - 855) / 15 rounds 966.99 to 967, halved to 483.
  const Placement p = PlacePicture({855, 855}, PixelsAt96(1024, 768), k96, 0);
  EXPECT_EQ(p, (Placement{483, 355, 57, 57, 57, 57, false}));
  EXPECT_EQ(InitialPicture(k96).width(), 57);
}

TEST(PlacePictureTest, LargeScreensAndPicturesDoNotOverflow) {
  // 16384 x 100 on a 3840 x 2160 screen: H * SW passes 2^31 in twips.
  const Placement p = PlacePicture(PixelsAt96(16384, 100), PixelsAt96(3840, 2160), k96, 1);
  EXPECT_EQ(p.width, 3840);
  EXPECT_EQ(p.height, 23);
  EXPECT_EQ(p.y, (2160 - 23) / 2);
}

TEST(PlacePictureTest, OtherDensitiesKeepPixelSizes) {
  // At 192 dpi (7.5 twips to the pixel) a picture is still placed by its pixels.
  const units::TwipsScale s = units::TwipsScale::ForDpi(192, 192);
  const Placement p = PlacePicture({s.TwipsX(800), s.TwipsY(600)}, {s.TwipsX(3840), s.TwipsY(2160)}, s, 0);
  EXPECT_EQ(p, (Placement{1520, 780, 800, 600, 800, 600, false}));
  EXPECT_EQ(InitialPicture(s).width(), 114);  // 855 twips drawn at their size
}

TEST(PlacePictureTest, EmptyPictureFitsToNothing) {
  const Placement p = PlacePicture({0, 0}, PixelsAt96(1024, 768), k96, 1);
  EXPECT_EQ(p.width, 0);
  EXPECT_EQ(p.sourceWidth, 0);
}

TEST(ComposePictureTest, MarginsInBackColourAndPictureCentred) {
  gfx::Surface base(8, 6);
  gfx::Surface picture(4, 2, gfx::MakePixel(1, 2, 3));
  ComposePicture(base, picture, Placement{2, 2, 4, 2, 4, 2, false}, 0x000000FF);  // red as 0x00BBGGRR
  const gfx::Pixel red = gfx::MakePixel(255, 0, 0);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 8; ++x) {
      const bool inside = x >= 2 && x < 6 && y >= 2 && y < 4;
      EXPECT_EQ(base.at(x, y), inside ? gfx::MakePixel(1, 2, 3) : red) << x << "," << y;
    }
}

TEST(ComposePictureTest, OverhangIsCutOff) {
  gfx::Surface base(4, 4);
  gfx::Surface picture(4, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 4; ++x) picture.at(x, y) = static_cast<gfx::Pixel>(y);
  ComposePicture(base, picture, Placement{0, -2, 4, 8, 4, 8, false}, 0);
  EXPECT_EQ(base.at(0, 0), 2u);
  EXPECT_EQ(base.at(3, 3), 5u);
}

TEST(ComposePictureTest, FittedReductionAveragesEnlargementKeepsEveryPixel) {
  // Columns alternately black and white: reduced to half they average to grey, where dropping
  // columns would keep only one of the two.
  gfx::Surface stripes(8, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 8; ++x) stripes.at(x, y) = x % 2 ? gfx::MakePixel(255, 255, 255) : 0;
  gfx::Surface base(4, 1);
  ComposePicture(base, stripes, Placement{0, 0, 4, 1, 8, 2, true}, 0);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(base.at(x, 0), gfx::MakePixel(128, 128, 128)) << x;

  // Enlarged: the COLORONCOLOR pixels, each source pixel repeated.
  gfx::Surface two(2, 1);
  two.at(0, 0) = 1;
  two.at(1, 0) = 2;
  gfx::Surface wide(4, 1);
  ComposePicture(wide, two, Placement{0, 0, 4, 1, 2, 1, true}, 0);
  EXPECT_EQ(wide.at(0, 0), 1u);
  EXPECT_EQ(wide.at(1, 0), 1u);
  EXPECT_EQ(wide.at(2, 0), 2u);
  EXPECT_EQ(wide.at(3, 0), 2u);

  // Decoded at its shown size already (the placement still counts the picture's own 8 x 2):
  // copied as it is.
  gfx::Surface shown(4, 1, 77);
  shown.at(3, 0) = 5;
  ComposePicture(base, shown, Placement{0, 0, 4, 1, 8, 2, true}, 0);
  EXPECT_EQ(base.at(0, 0), 77u);
  EXPECT_EQ(base.at(3, 0), 5u);
}

}  // namespace
}  // namespace vantor::saver
