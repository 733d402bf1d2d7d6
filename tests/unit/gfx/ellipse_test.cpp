// FillEllipse: small boxes pixel for pixel as GDI draws them (the wipe's radius -1 and 0 among
// them), inverted boxes, clipping, a closed outline, and boxes too large to trace.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "gfx/ellipse_spans.h"
#include "gfx/raster_ops.h"
#include "unit/gfx/gfx_test_util.h"
#include "unit/case_name.h"

namespace vantor::gfx {
namespace {

using testing::AsText;
using Picture = std::vector<std::string>;
constexpr Pixel kPen = 0xFF0000, kBrush = 0xFFFFFF;

struct EllipseCase {
  const char* what;
  int left, top, right, bottom;
  Picture expected;  // 'o' pen, '#' brush, on a black surface of the picture's size
};

class EllipseTest : public ::testing::TestWithParam<EllipseCase> {};

TEST_P(EllipseTest, DrawsLikeGdi) {
  const EllipseCase& c = GetParam();
  Surface s(static_cast<int>(c.expected[0].size()), static_cast<int>(c.expected.size()));
  FillEllipse(s, c.left, c.top, c.right, c.bottom, kPen, kBrush);
  EXPECT_EQ(AsText(s), c.expected) << c.what;
}

// Each picture was read off GDI's Ellipse on a DIB section with the same pen and brush.
INSTANTIATE_TEST_SUITE_P(
    Cases, EllipseTest,
    ::testing::Values(
        EllipseCase{"3 x 3 is a plus", 0, 0, 3, 3, {".o..", "o#o.", ".o..", "...."}},
        EllipseCase{"6 x 6", 0, 0, 6, 6, {"..oo..", ".o##o.", "o####o", "o####o", ".o##o.", "..oo.."}},
        EllipseCase{"wide and flat", 0, 0, 11, 3, {"..ooooooo..", "oo#######oo", "..ooooooo.."}},
        EllipseCase{"the wipe's radius -1 box is inverted and draws 2 x 2", 3, 3, 1, 1, {"....", ".oo.", ".oo.", "...."}},
        EllipseCase{"radius 0 draws nothing", 2, 2, 2, 2, {"....", "....", "....", "...."}},
        EllipseCase{"a single pixel box draws nothing", 1, 1, 2, 2, {"...", "...", "..."}},
        EllipseCase{"one pixel wide is a line of pen", 1, 0, 2, 3, {".o.", ".o.", ".o.", "..."}},
        EllipseCase{"two pixels high is all pen", 0, 1, 4, 3, {"....", "oooo", "oooo"}},
        EllipseCase{"tall and thin loses its tips", 0, 0, 3, 11,
                    {"...", ".o.", "o#o", "o#o", "o#o", "o#o", "o#o", "o#o", "o#o", ".o.", "..."}},
        EllipseCase{"clipped", -3, -3, 3, 3, {"##o.", "#o..", "o...", "...."}}),
    [](const auto& info) { return testing_names::CaseName(info.param.what); });

TEST(FillEllipse, InvertedBoxesAreSwappedFirst) {
  Surface a(20, 20), b(20, 20);
  FillEllipse(a, 2, 3, 17, 12, kPen, kBrush);
  FillEllipse(b, 17, 12, 2, 3, kPen, kBrush);
  EXPECT_EQ(a, b);
  FillEllipse(b, 2, 12, 17, 3, 1, 2);
  FillEllipse(a, 2, 3, 17, 12, 1, 2);
  EXPECT_EQ(a, b);
}

// A big circle seen through a small surface is the same as the corner of a big surface.
TEST(FillEllipse, ClippingKeepsTheShape) {
  Surface big(300, 300), small(50, 40);
  FillEllipse(big, 10, 20, 290, 250, kPen, kBrush);
  FillEllipse(small, 10 - 240, 20 - 200, 290 - 240, 250 - 200, kPen, kBrush);
  for (int y = 0; y < small.height(); ++y)
    for (int x = 0; x < small.width(); ++x) ASSERT_EQ(small.at(x, y), big.at(x + 240, y + 200));
}

// The outline is closed: every brush pixel's four neighbours are brush or pen, and every pen
// pixel touches the outside, for circles of the wipe's sizes.
TEST(FillEllipse, OutlineEnclosesTheInside) {
  for (int radius = 2; radius < 60; radius += 3) {
    Surface s(2 * radius + 4, 2 * radius + 4);
    FillEllipse(s, 2, 2, 2 + 2 * radius, 2 + 2 * radius, kPen, kBrush);
    for (int y = 1; y + 1 < s.height(); ++y)
      for (int x = 1; x + 1 < s.width(); ++x) {
        const Pixel n[] = {s.at(x - 1, y), s.at(x + 1, y), s.at(x, y - 1), s.at(x, y + 1)};
        bool outsideNear = false;
        for (Pixel p : n) outsideNear = outsideNear || p == 0;
        if (s.at(x, y) == kBrush) {
          ASSERT_FALSE(outsideNear) << radius << ": " << x << "," << y;
        }
        if (s.at(x, y) == kPen) {
          ASSERT_TRUE(outsideNear) << radius << ": " << x << "," << y;
        }
      }
  }
}

TEST(FillEllipse, HugeBoxesUseTheRoundedShapeAndStayQuick) {
  Surface s(40, 40);
  FillEllipse(s, INT_MIN, INT_MIN, INT_MAX, INT_MAX, kPen, kBrush);  // the surface is its middle
  EXPECT_EQ(s, Surface(40, 40, kBrush));
  // A box too tall to trace: the surface sits on its left edge, middle rows.
  const int half = 1 << 24;
  Surface edge(8, 3);
  FillEllipse(edge, 2, 1 - half, 2 + 2 * half, 2 + half, kPen, kBrush);
  EXPECT_EQ(AsText(edge), (Picture{"..o#####", "..o#####", "..o#####"}));
}

TEST(EllipseSpans, RowsOutsideTheBoxAreEmpty) {
  const EllipseSpans spans(9, 7);
  EXPECT_TRUE(spans.Row(-1).empty());
  EXPECT_TRUE(spans.Row(7).empty());
  EXPECT_EQ(spans.Row(3).left, 0);
  EXPECT_EQ(spans.Row(3).right, 8);
}

}  // namespace
}  // namespace vantor::gfx
