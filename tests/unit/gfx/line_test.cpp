// DrawLine: the end-point rule and GDI's tie rounding, reversal, clipping against the whole
// line, and end points at the limits of int.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "gfx/raster_ops.h"
#include "unit/gfx/gfx_test_util.h"
#include "unit/case_name.h"

namespace vantor::gfx {
namespace {

using testing::AsText;
using Picture = std::vector<std::string>;

struct LineCase {
  const char* what;
  int x0, y0, x1, y1;
  Picture expected;  // on a 7 x 4 black surface
};

class LineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineTest, DrawsLikeLineTo) {
  const LineCase& c = GetParam();
  Surface s(7, 4);
  DrawLine(s, c.x0, c.y0, c.x1, c.y1, 0xFFFFFF);
  EXPECT_EQ(AsText(s), c.expected) << c.what;
}

// The tie cases were read off GDI: an exact half always goes to the smaller coordinate.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineTest,
    ::testing::Values(
        LineCase{"start drawn, end not", 1, 1, 5, 1, {".......", ".####..", ".......", "......."}},
        LineCase{"reverse direction", 5, 1, 1, 1, {".......", "..####.", ".......", "......."}},
        LineCase{"zero length draws nothing", 2, 2, 2, 2, {".......", ".......", ".......", "......."}},
        LineCase{"tie going down stays up", 0, 0, 4, 1, {"###....", "...#...", ".......", "......."}},
        LineCase{"tie going up moves up", 0, 1, 4, 0, {"..##...", "##.....", ".......", "......."}},
        LineCase{"steep, tie to the left", 1, 0, 2, 4, {".#.....", ".#.....", ".#.....", "..#...."}},
        LineCase{"diagonal", 0, 3, 4, -1, {"...#...", "..#....", ".#.....", "#......"}},
        LineCase{"clipped at both ends", -3, 2, 12, 2, {".......", ".......", "#######", "......."}},
        LineCase{"outside the surface", -5, -1, 20, -1, {".......", ".......", ".......", "......."}}),
    [](const auto& info) { return testing_names::CaseName(info.param.what); });

// A line and its reverse cover the same pixels apart from their two end points.
TEST(DrawLine, ReverseCoversTheSamePixels) {
  testing::TestRandom random(3);
  for (int c = 0; c < 300; ++c) {
    const int x0 = random.Between(0, 30), y0 = random.Between(0, 30), x1 = random.Between(0, 30), y1 = random.Between(0, 30);
    Surface forward(31, 31), backward(31, 31);
    DrawLine(forward, x0, y0, x1, y1, 1);
    DrawLine(backward, x1, y1, x0, y0, 1);
    if (x0 != x1 || y0 != y1) {
      forward.at(x1, y1) = 1;
      backward.at(x0, y0) = 1;
    }
    ASSERT_EQ(forward, backward) << x0 << "," << y0 << " " << x1 << "," << y1;
  }
}

// Clipping picks from the same line: a small surface shows part of what a big one shows, also
// for end points far outside either.
TEST(DrawLine, ClippingKeepsThePixelsOfTheWholeLine) {
  testing::TestRandom random(5);
  for (int c = 0; c < 300; ++c) {
    auto coordinate = [&] { return random.Between(0, 9) == 0 ? random.Between(-100000, 100000) : random.Between(-60, 260); };
    const int x0 = coordinate(), y0 = coordinate(), x1 = coordinate(), y1 = coordinate();
    Surface big(200, 200), small(40, 30);
    DrawLine(big, x0, y0, x1, y1, 1);
    DrawLine(small, x0 - 70, y0 - 80, x1 - 70, y1 - 80, 1);
    for (int y = 0; y < small.height(); ++y)
      for (int x = 0; x < small.width(); ++x) ASSERT_EQ(small.at(x, y), big.at(x + 70, y + 80)) << "case " << c;
  }
}

TEST(DrawLine, ExtremeEndPointsAreHarmless) {
  Surface s(5, 5);
  DrawLine(s, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 1);  // the diagonal through the surface
  for (int i = 0; i < 5; ++i) EXPECT_EQ(s.at(i, i), 1u);
  DrawLine(s, INT_MAX, INT_MIN, INT_MIN, INT_MAX, 2);
  DrawLine(s, INT_MIN, 2, INT_MAX, 3, 3);
  DrawLine(s, 2, INT_MAX, 2, INT_MIN, 4);
  EXPECT_EQ(s.at(2, 0), 4u);
  EXPECT_EQ(s.at(2, 4), 4u);
}

}  // namespace
}  // namespace vantor::gfx
