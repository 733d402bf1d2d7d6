// The strips against the picture they copy: every run a disc can ask for, at strip starts and
// ends and in the last, shorter strip; what they do not cover; a picture changed in place.
#include "gfx/picture_strips.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace vantor::gfx {
namespace {

Surface Numbered(int w, int h, int stride, Pixel salt = 0) {
  Surface s;
  s.ResizeWithStride(w, h, stride, 0x00FF00FF);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) s.at(x, y) = static_cast<Pixel>(y * 100000 + x) ^ salt;
  return s;
}

// Every pixel of the view is the picture's at the same place.
void ExpectSame(PictureStrips& strips, const Surface& picture, const Rect& r) {
  ASSERT_TRUE(strips.Covers(r)) << r.left << "," << r.top << " " << r.width() << "x" << r.height();
  const Surface v = strips.View(r);
  ASSERT_EQ(v.width(), r.width());
  ASSERT_EQ(v.height(), r.height());
  for (int y = 0; y < r.height(); ++y)
    for (int x = 0; x < r.width(); ++x)
      ASSERT_EQ(v.at(x, y), picture.at(r.left + x, r.top + y)) << "at " << r.left + x << "," << r.top + y;
}

TEST(PictureStrips, EveryRunUpToTheWidestReadsThePicture) {
  constexpr int kWidest = 170;
  // Pictures that end inside the second strip, exactly at its end, one column past it, inside
  // the third, and one as wide as a padded 4K picture.
  for (const int width : {1000, 1193, 1194, 1694, 3847}) {
    const Surface picture = Numbered(width, 6, std::max(width + 9, PictureStrips::kMostStrideInPlace + 1));
    PictureStrips strips;
    strips.Take(picture, kWidest);
    ASSERT_FALSE(strips.empty()) << width;
    EXPECT_TRUE(strips.IsCopyOf(picture));
    for (int left = 0; left < width; ++left)
      for (const int w : {1, kWidest})
        if (left + w <= width) ExpectSame(strips, picture, {left, 1, left + w, 5});
    EXPECT_FALSE(strips.Covers({0, 0, kWidest + 1, 1})) << "wider than the widest";
    EXPECT_FALSE(strips.Covers({width - 10, 0, width + 1, 1})) << "past the right edge";
    EXPECT_FALSE(strips.Covers({-1, 0, 10, 1}));
    EXPECT_FALSE(strips.Covers({0, 5, 10, 7})) << "past the bottom";
    EXPECT_FALSE(strips.Covers({4, 2, 4, 3})) << "empty";
  }
}

TEST(PictureStrips, APictureNoWiderThanAStripOrWithRowsCloseTogetherIsReadInPlace) {
  const int far = PictureStrips::kMostStrideInPlace + 1;
  for (const Surface& picture : {Numbered(PictureStrips::kStep + 169, 4, far),
                                 Numbered(PictureStrips::kMostStrideInPlace, 4, PictureStrips::kMostStrideInPlace)}) {
    PictureStrips strips;
    strips.Take(picture, 170);
    EXPECT_TRUE(strips.empty()) << picture.width();
    EXPECT_TRUE(strips.IsCopyOf(picture));  // known, so it is not taken again every tick
    EXPECT_FALSE(strips.Covers({0, 0, 10, 1}));
  }
}

TEST(PictureStrips, TakenAgainAfterAChangeInPlaceTheViewsShowTheChange) {
  Surface picture = Numbered(2100, 5, 2100);
  PictureStrips strips;
  strips.Take(picture, 170);
  const Surface changed = Numbered(2100, 5, 2100, 0x00ABCDEF);
  BitBlt(picture, 0, 0, 2100, 5, changed, 0, 0, Rop::SrcCopy);
  EXPECT_TRUE(strips.IsCopyOf(picture)) << "the same memory and layout: only the caller knows it changed";
  strips.Take(picture, 170);
  for (const int left : {0, 511, 512, 1023, 1024, 1930}) ExpectSame(strips, picture, {left, 0, left + 170, 5});

  EXPECT_FALSE(strips.IsCopyOf(Numbered(2100, 5, 2100)));  // other memory
  Surface padded = Numbered(2100, 5, 2116);
  strips.Take(padded, 170);
  EXPECT_TRUE(strips.IsCopyOf(padded));
  ExpectSame(strips, padded, {1900, 0, 2070, 5});
  strips.Clear();
  EXPECT_FALSE(strips.IsCopyOf(padded));
  EXPECT_FALSE(strips.Covers({0, 0, 1, 1}));
}

}  // namespace
}  // namespace vantor::gfx
