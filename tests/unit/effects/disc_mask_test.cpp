// The generated disc mask: black inside the inscribed disc, white outside, touching all four sides.
#include "resources/disc_mask.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vantor::resources {
namespace {

int CountInside(const gfx::Surface& m) {
  int n = 0;
  for (int y = 0; y < m.height(); ++y)
    for (int x = 0; x < m.width(); ++x) n += m.at(x, y) == kDiscMaskInside;
  return n;
}

TEST(DiscMask, IsABlackDiscInscribedInTheSquareOnWhite) {
  const gfx::Surface m = MakeDiscMask(170, 170);
  ASSERT_EQ(m.width(), 170);
  ASSERT_EQ(m.height(), 170);
  for (int y = 0; y < 170; ++y)
    for (int x = 0; x < 170; ++x) {
      const gfx::Pixel p = m.at(x, y);
      ASSERT_TRUE(p == kDiscMaskInside || p == kDiscMaskOutside) << x << "," << y;
      ASSERT_EQ(p, m.at(169 - x, y)) << "mirror left-right at " << x << "," << y;
      ASSERT_EQ(p, m.at(x, 169 - y)) << "mirror top-bottom at " << x << "," << y;
      ASSERT_EQ(p, m.at(y, x)) << "mirror diagonal at " << x << "," << y;
    }
  // Touches each side in its middle, leaves the corners white.
  EXPECT_EQ(m.at(0, 84), kDiscMaskInside);
  EXPECT_EQ(m.at(169, 85), kDiscMaskInside);
  EXPECT_EQ(m.at(84, 0), kDiscMaskInside);
  EXPECT_EQ(m.at(85, 169), kDiscMaskInside);
  EXPECT_EQ(m.at(0, 0), kDiscMaskOutside);
  EXPECT_EQ(m.at(169, 169), kDiscMaskOutside);
  EXPECT_EQ(m.at(24, 24), kDiscMaskOutside);  // just outside the rim on the diagonal
  EXPECT_EQ(m.at(25, 25), kDiscMaskInside);
  EXPECT_NEAR(CountInside(m), std::acos(-1.0) * 85 * 85, 170);
}

TEST(DiscMask, FollowsTheSizeItIsGiven) {
  const gfx::Surface big = MakeDiscMask(255, 255);
  EXPECT_EQ(big.width(), 255);
  EXPECT_EQ(big.at(127, 127), kDiscMaskInside);
  EXPECT_EQ(big.at(0, 127), kDiscMaskInside);
  EXPECT_EQ(big.at(0, 0), kDiscMaskOutside);

  const gfx::Surface oval = MakeDiscMask(200, 100);  // unequal twips per pixel on the two axes
  EXPECT_EQ(oval.at(0, 50), kDiscMaskInside);
  EXPECT_EQ(oval.at(100, 0), kDiscMaskInside);
  EXPECT_EQ(oval.at(10, 10), kDiscMaskOutside);
}

TEST(DiscMask, TinyAndEmptySizesAreDefined) {
  EXPECT_EQ(MakeDiscMask(1, 1).at(0, 0), kDiscMaskInside);
  EXPECT_EQ(CountInside(MakeDiscMask(2, 2)), 4);
  EXPECT_TRUE(MakeDiscMask(0, 170).empty());
  EXPECT_TRUE(MakeDiscMask(-5, -5).empty());
}

}  // namespace
}  // namespace vantor::resources
