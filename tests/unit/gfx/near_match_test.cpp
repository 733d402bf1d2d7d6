// The one-pixel tolerance gdi_compare applies to lines and ellipses.
#include "win32/gdi_compare/near_match.h"

#include <gtest/gtest.h>

namespace vantor::gdi_compare {
namespace {

using gfx::Surface;

TEST(CompareNear, GradesDifferences) {
  Surface a(5, 5), b(5, 5);
  EXPECT_EQ(CompareNear(a, b).match, Match::Identical);
  a.at(2, 2) = 9;  // moved by one: b has a 9 next to it, a has a 0 next to b's 9
  b.at(3, 2) = 9;
  const MatchResult near = CompareNear(a, b);
  EXPECT_EQ(near.match, Match::WithinOnePixel);
  EXPECT_EQ(near.differing, 2);
  b.at(3, 2) = 0;  // gone entirely from b
  const MatchResult gone = CompareNear(a, b);
  EXPECT_EQ(gone.match, Match::Different);
  EXPECT_EQ(gone.firstBadX, 2);
  EXPECT_EQ(gone.firstBadY, 2);
  b.at(4, 4) = 9;  // two pixels away is too far
  EXPECT_EQ(CompareNear(a, b).match, Match::Different);
  EXPECT_EQ(CompareNear(a, Surface(5, 4)).match, Match::Different);
}

}  // namespace
}  // namespace vantor::gdi_compare
