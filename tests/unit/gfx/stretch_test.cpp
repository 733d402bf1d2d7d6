// StretchBlt: GDI's drop and repeat patterns, mirroring, clipping, a source leaving its surface,
// and the source index at the largest lengths.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

#include "gfx/raster_ops.h"
#include "gfx/stretch_map.h"
#include "unit/gfx/gfx_test_util.h"
#include "unit/case_name.h"

namespace vantor::gfx {
namespace {

using testing::Numbered;
using testing::Row;

// One row: dst (dx, dw) from src (sx, sw) of a numbered 1-row source; 0 means untouched.
struct StretchCase {
  const char* what;
  int srcWidth, dx, dw, sx, sw;
  std::vector<Pixel> expected;
};

class StretchRowTest : public ::testing::TestWithParam<StretchCase> {};

TEST_P(StretchRowTest, PicksThePixelsGdiPicks) {
  const StretchCase& c = GetParam();
  Surface dst(static_cast<int>(c.expected.size()), 1), src = Numbered(c.srcWidth, 1);
  StretchBlt(dst, c.dx, 0, c.dw, 1, src, c.sx, 0, c.sw, 1);
  EXPECT_EQ(Row(dst, 0), c.expected) << c.what;
}

// The patterns were read off GDI on DIB sections.
INSTANTIATE_TEST_SUITE_P(
    Cases, StretchRowTest,
    ::testing::Values(
        StretchCase{"shrink 7 to 3 keeps the last of each dropped run", 7, 0, 3, 0, 7, {2, 5, 7}},
        StretchCase{"shrink 10 to 4, ties", 10, 0, 4, 0, 10, {3, 5, 8, 10}},
        StretchCase{"shrink 11 to 3", 11, 0, 3, 0, 11, {4, 7, 11}},
        StretchCase{"shrink to one pixel keeps the last but one", 7, 0, 1, 0, 7, {6}},
        StretchCase{"shrink to one mirrored pixel keeps the last of the walk", 7, 0, -1, 0, 7, {7}},
        // Source rectangles that leave the source: each pixel reads the visible part of its run.
        StretchCase{"source runs past its right edge", 10, 0, 4, 5, 10, {8, 10, 0, 0}},
        StretchCase{"source starts left of its surface", 10, 0, 4, -5, 10, {0, 0, 3, 5}},
        StretchCase{"a run partly visible still draws", 18, 0, 18, 7, 26,
                    {8, 10, 11, 13, 14, 16, 17, 18, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // ... and with one rectangle mirrored GDI moves the destination instead of flipping it.
        StretchCase{"mirrored source past its left edge", 10, 0, 4, 4, -10, {0, 0, 3, 1}},
        StretchCase{"mirrored destination, source clipped", 5, 23, -30, -8, 30,
                    {0, 0, 5, 4, 3, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        StretchCase{"enlarge 3 to 7", 3, 0, 7, 0, 3, {1, 1, 2, 2, 2, 3, 3}},
        StretchCase{"enlarge 4 to 10, ties go to the lower pixel", 4, 0, 10, 0, 4, {1, 1, 1, 2, 2, 3, 3, 3, 4, 4}},
        StretchCase{"same size copies", 4, 1, 4, 0, 4, {0, 1, 2, 3, 4}},
        StretchCase{"mirrored destination reaches back from its origin", 4, 5, -5, 0, 4, {0, 4, 3, 2, 2, 1}},
        StretchCase{"mirrored source", 10, 0, 3, 10, -10, {9, 5, 2}},
        StretchCase{"mirrored both ways is upright", 3, 2, -3, 2, -3, {1, 2, 3}},
        StretchCase{"clipped destination keeps the pattern", 5, -3, 10, 0, 5, {2, 3, 3, 4, 4, 5, 5}},
        StretchCase{"zero source width draws nothing", 3, 0, 3, 0, 0, {0, 0, 0}},
        StretchCase{"far outside", 3, INT_MIN, INT_MAX, 0, 3, {0, 0, 0}}),
    [](const auto& info) { return testing_names::CaseName(info.param.what); });

// Drawing through a small surface gives exactly the part of the same stretch on a large one.
TEST(StretchBlt, ClippingNeverChangesWhichPixelIsTaken) {
  testing::TestRandom random(11);
  for (int c = 0; c < 200; ++c) {
    Surface src(random.Between(1, 20), random.Between(1, 20));
    testing::FillRandom(src, random);
    const int dw = random.Between(-40, 40), dh = random.Between(-40, 40);
    if (dw == 0 || dh == 0) continue;
    // A source rectangle inside the source, either way round.
    const int sw = random.Between(1, src.width()) * (random.Between(0, 1) ? 1 : -1);
    const int sh = random.Between(1, src.height()) * (random.Between(0, 1) ? 1 : -1);
    const int sx = sw > 0 ? random.Between(0, src.width() - sw) : random.Between(-sw - 1, src.width() - 1);
    const int sy = sh > 0 ? random.Between(0, src.height() - sh) : random.Between(-sh - 1, src.height() - 1);
    Surface big(100, 100);
    StretchBlt(big, 50, 50, dw, dh, src, sx, sy, sw, sh);
    const int ox = random.Between(20, 60), oy = random.Between(20, 60);
    Surface small(random.Between(1, 30), random.Between(1, 30));
    StretchBlt(small, 50 - ox, 50 - oy, dw, dh, src, sx, sy, sw, sh);
    for (int y = 0; y < small.height(); ++y)
      for (int x = 0; x < small.width(); ++x) ASSERT_EQ(small.at(x, y), big.at(x + ox, y + oy)) << "case " << c;
  }
}

// Shrinking keeps the last column but the first row of each dropped run, as GDI does.
TEST(StretchBlt, RowsKeepTheFirstOfEachRun) {
  Surface dst(2, 3), src = Numbered(4, 5);
  StretchBlt(dst, 0, 0, 2, 3, src, 0, 0, 4, 5);
  EXPECT_EQ(Row(dst, 0), (std::vector<Pixel>{2, 4}));
  EXPECT_EQ(Row(dst, 1), (std::vector<Pixel>{2002, 2004}));
  EXPECT_EQ(Row(dst, 2), (std::vector<Pixel>{3002, 3004}));
  Surface one(1, 1);
  StretchBlt(one, 0, 0, 1, 1, src, 0, 0, 4, 5);  // a single column keeps the last but one
  EXPECT_EQ(one.at(0, 0), 3u);
  StretchBlt(one, 0, 0, 1, 1, src, 3, 4, -4, -5);  // ... but mirrored the last of the walk
  EXPECT_EQ(one.at(0, 0), 4001u);
}

TEST(StretchBlt, OntoItselfReadsTheOriginal) {
  Surface s = Numbered(4, 1);
  StretchBlt(s, 0, 0, 4, 1, s, 3, 0, -4, 1);
  EXPECT_EQ(Row(s, 0), (std::vector<Pixel>{4, 3, 2, 1}));
}

// The source index stays within the source and never falls as the destination index grows,
// right up to the longest lengths an int size can give (2^31), on both axes.
TEST(StretchSource, StaysInRangeForExtremeLengths) {
  const std::int64_t lengths[] = {1, 2, 3, 4095, (1LL << 31) - 1, 1LL << 31};
  for (std::int64_t d : lengths)
    for (std::int64_t s : lengths) {
      std::vector<std::int64_t> steps = {0, d / 3, d / 2, std::max<std::int64_t>(d - 2, 0), d - 1};
      std::sort(steps.begin(), steps.end());
      std::int64_t previousColumn = 0, previousRow = 0;
      for (std::int64_t i : steps) {
        const std::int64_t column = StretchSourceColumn(i, d, s), row = StretchSourceRow(i, d, s);
        EXPECT_GE(column, previousColumn) << d << " " << s << " " << i;
        EXPECT_GE(row, previousRow) << d << " " << s << " " << i;
        EXPECT_LT(column, s) << d << " " << s << " " << i;
        EXPECT_LE(row, column) << d << " " << s << " " << i;
        previousColumn = column;
        previousRow = row;
      }
      EXPECT_EQ(StretchSourceColumn(d - 1, d, s), s - 1) << "the last column takes the last " << d << " " << s;
      EXPECT_EQ(StretchSourceRow(0, d, s), 0) << "the first row takes the first " << d << " " << s;
    }
}

}  // namespace
}  // namespace vantor::gfx
