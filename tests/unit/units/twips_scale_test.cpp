// Twips against pixels at the screen's density: truncation, rounding and exact factors.
#include "units/twips_scale.h"

#include <gtest/gtest.h>

namespace vantor::units {
namespace {

const TwipsScale k96 = TwipsScale::ForDpi(96, 96);

TEST(TwipsScaleTest, RoundingAndTruncation) {
  EXPECT_EQ(k96.PixelsX(-2304), -153);  // toward zero
  EXPECT_EQ(k96.RoundedPixelsX(14505), 967);
  EXPECT_EQ(k96.ExactTwipsPerPixelX(), 15.0);
  EXPECT_EQ(TwipsScale::ForDpi(0, 144).ExactTwipsPerPixelX(), 15.0);  // no density counts as 96
  EXPECT_EQ(TwipsScale::ForDpi(0, 144).ExactTwipsPerPixelY(), 10.0);
}

TEST(TwipsScaleTest, ExactFactorsAreNotRounded) {
  const TwipsScale s = TwipsScale::ForDpi(192, 120);
  EXPECT_EQ(s.ExactTwipsPerPixelX(), 7.5);
  EXPECT_EQ(s.ExactTwipsPerPixelY(), 12.0);
  EXPECT_EQ(s.TwipsX(1), 8);  // one pixel is 7.5 twips, rounded to even
}

}  // namespace
}  // namespace vantor::units
