// A GIF's first image on its logical screen: smaller, offset, cut off at the screen's edge, and
// the files refused before any decoder sees them (no colour table, damaged block structure).
#include "pictures/gif_first_frame.h"

#include <gtest/gtest.h>

#include "unit/pictures/picture_bytes.h"

namespace vantor::pictures {
namespace {

using namespace testing;

TEST(GifFirstFrameTest, ReadsThePlaceOfTheFirstImage) {
  const auto f = ReadGifFirstFrame(Gif(GifShape{40, 30, 5, 7, 20, 10}));
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(f->screenWidth, 40);
  EXPECT_EQ(f->screenHeight, 30);
  EXPECT_EQ(f->left, 5);
  EXPECT_EQ(f->top, 7);
  EXPECT_EQ(f->width, 20);
  EXPECT_EQ(f->height, 10);
  EXPECT_TRUE(f->hasColourTable);
}

TEST(GifFirstFrameTest, ColourTableGlobalOrLocal) {
  struct Case {
    bool global, local, expected;
  } cases[] = {{true, false, true}, {false, true, true}, {true, true, true}, {false, false, false}};
  for (const Case& c : cases) {
    GifShape s{8, 8};
    s.globalTable = c.global;
    s.localTable = c.local;
    const auto f = ReadGifFirstFrame(Gif(s));
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->hasColourTable, c.expected) << c.global << c.local;
  }
}

TEST(GifFirstFrameTest, DamagedOrEmptyFilesHaveNoFirstImage) {
  const Bytes whole = Gif(GifShape{8, 8, 1, 1, 4, 4});
  for (std::size_t n = 0; n < whole.size(); ++n) {  // cut anywhere before the descriptor's end
    const auto f = ReadGifFirstFrame(std::span<const std::uint8_t>(whole.data(), n));
    if (f) {
      EXPECT_EQ(f->width, 4);  // only once the whole descriptor is there
    }
  }
  EXPECT_FALSE(ReadGifFirstFrame(std::span<const std::uint8_t>(whole.data(), 13 + 12 + 8)));
  Bytes trailerFirst = Gif(8, 8);
  trailerFirst[13 + 12] = 0x3B;  // the trailer where the extension was: no image at all
  EXPECT_FALSE(ReadGifFirstFrame(trailerFirst));
  EXPECT_FALSE(ReadGifFirstFrame(Gif(GifShape{8, 8, 0, 0, 4, 0})));  // a zero-height image
  EXPECT_FALSE(ReadGifFirstFrame(Gif(GifShape{0, 8})));
}

TEST(GifFirstFrameTest, PlacedAtItsOffsetWithTheRestUncovered) {
  GifFirstFrame f{5, 4, 3, 1, 2, 2, true};
  gfx::Surface image(2, 2, 7);
  image.at(0, 0) = 1;
  const gfx::Surface screen = PlaceGifFrame(f, image, 9);
  ASSERT_EQ(screen.width(), 5);
  ASSERT_EQ(screen.height(), 4);
  const gfx::Pixel expected[4][5] = {{9, 9, 9, 9, 9}, {9, 9, 9, 1, 7}, {9, 9, 9, 7, 7}, {9, 9, 9, 9, 9}};
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) EXPECT_EQ(screen.at(x, y), expected[y][x]) << x << "," << y;
  // An image reaching past the screen is cut off there.
  const gfx::Surface cut = PlaceGifFrame(GifFirstFrame{3, 3, 2, 2, 4, 4, true}, gfx::Surface(4, 4, 7), 9);
  EXPECT_EQ(cut.at(2, 2), 7u);
  EXPECT_EQ(cut.at(1, 2), 9u);
}

}  // namespace
}  // namespace vantor::pictures
