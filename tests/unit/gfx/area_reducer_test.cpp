// Area averaging: exact means with cut pixels counted by share, the output's own size unchanged,
// and a fixed-seed run against a floating-point reference over odd size pairs.
#include "gfx/area_reducer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <random>

namespace vantor::gfx {
namespace {

// Width comes from the first row, so the list needs at least one row and no row may be longer than
// the first. Two channels carry the value and the third stays 0, so a sum leaking into that
// channel fails the comparison.
Surface Grey(std::initializer_list<std::initializer_list<int>> rows) {
  Surface s(static_cast<int>(rows.begin()->size()), static_cast<int>(rows.size()));
  int y = 0;
  for (const auto& row : rows) {
    int x = 0;
    for (int v : row) s.at(x++, y) = MakePixel(static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v), 0);
    ++y;
  }
  return s;
}

TEST(AreaReducerTest, MeansOfTheCoveredArea) {
  // Expected values are means weighted by covered share. For "thirds cut across" each output pixel
  // spans 1.5 source columns: (0 * 1 + 90 * 0.5) / 1.5 = 30 and (90 * 0.5 + 180 * 1) / 1.5 = 150.
  struct Case {
    const char* name;
    Surface src;
    int w, h;
    Surface expected;
  } cases[] = {
      {"halves", Grey({{0, 100}, {50, 250}}), 1, 1, Grey({{100}})},
      {"thirds cut across", Grey({{0, 90, 180}}), 2, 1, Grey({{30, 150}})},
      {"thirds cut down", Grey({{0}, {90}, {180}}), 1, 2, Grey({{30}, {150}})},
      {"rounded to nearest", Grey({{0, 1}}), 1, 1, Grey({{1}})},  // 0.5 rounds up
      {"own size", Grey({{7, 8, 9}, {1, 2, 3}}), 3, 2, Grey({{7, 8, 9}, {1, 2, 3}})},
      {"enlarged", Grey({{40}}), 2, 3, Grey({{40, 40}, {40, 40}, {40, 40}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Surface out = ReduceByAreaAveraging(c.src, c.w, c.h);
    // Fatal checks, because the loops below index the output by the requested size.
    ASSERT_EQ(out.width(), c.w);
    ASSERT_EQ(out.height(), c.h);
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) EXPECT_EQ(out.at(x, y), c.expected.at(x, y)) << x << "," << y;
  }
  EXPECT_TRUE(ReduceByAreaAveraging(Grey({{1}}), 0, 5).empty());
}

// The vector form of the sums, means and shares against the plain loops, to the bit: sizes on
// both sides of where it falls back (sources up to 256 rows or columns keep the plain means or
// shares; a source row given out 32768 times or more at once keeps the plain sums), widths that
// leave a tail, bands, and the unused byte set.
TEST(AreaReducerTest, VectorFormIsThePlainLoopsToTheBit) {
  std::mt19937 random(321);
  // Only 200x200 has both source sides at or below 256, and 257 sits just above that limit. The
  // last entry has more than 32768 rows in both source and output.
  const int sizes[][4] = {{6000, 300, 3840, 192}, {301, 257, 200, 100}, {257, 513, 129, 300}, {200, 200, 150, 150},
                          {1001, 999, 999, 500}, {640, 480, 640, 100}, {9, 40000, 5, 33000}};
  for (const auto& s : sizes) {
    SCOPED_TRACE(::testing::Message() << s[0] << "x" << s[1] << " -> " << s[2] << "x" << s[3]);
    Surface src(s[0], s[1]);
    for (int y = 0; y < s[1]; ++y)
      for (int x = 0; x < s[0]; ++x) src.at(x, y) = random();
    // The second start gives a band that begins inside the output: for 192 rows it starts at 64
    // and covers the remaining 128.
    for (const int first : {0, s[3] / 3}) {
      AreaReducer vector(s[0], s[1], s[2], s[3], first, s[3] - first), plain(s[0], s[1], s[2], s[3], first, s[3] - first);
      // Switched before the first AddRow, so no row of this reducer goes through the vector form.
      plain.UsePlainLoops();
      for (int y = vector.FirstSourceRow(); y < vector.EndSourceRow(); ++y) {
        vector.AddRow(src.row(y));
        plain.AddRow(src.row(y));
      }
      ASSERT_TRUE(vector.Complete());
      EXPECT_TRUE(vector.Take() == plain.Take());
    }
  }
}

TEST(AreaReducerTest, AgreesWithAFloatingPointReference) {
  std::mt19937 random(12345);
  const int sizes[][4] = {{17, 13, 5, 4}, {100, 7, 33, 3}, {9, 31, 9, 10}, {64, 48, 63, 47}, {5, 5, 7, 3}};
  for (const auto& s : sizes) {
    Surface src(s[0], s[1]);
    for (int y = 0; y < s[1]; ++y)
      for (int x = 0; x < s[0]; ++x) src.at(x, y) = random() & 0x00FFFFFFu;
    const Surface out = ReduceByAreaAveraging(src, s[2], s[3]);
    // Source columns and rows per output pixel: 17x13 to 5x4 gives 3.4 and 3.25.
    const double fx = double(s[0]) / s[2], fy = double(s[1]) / s[3];
    for (int y = 0; y < s[3]; ++y) {
      for (int x = 0; x < s[2]; ++x) {
        double sum[3] = {0, 0, 0};
        for (int sy = 0; sy < s[1]; ++sy) {
          // Overlap of source row sy with the output row's span, clamped to 0 when they don't
          // meet. With fy = 3.25, output row 1 spans 3.25 to 6.5, so source row 3 counts 0.75 and
          // row 6 counts 0.5.
          const double oy = std::max(0.0, std::min(sy + 1.0, (y + 1) * fy) - std::max(double(sy), y * fy));
          for (int sx = 0; sx < s[0] && oy > 0; ++sx) {
            const double o = oy * std::max(0.0, std::min(sx + 1.0, (x + 1) * fx) - std::max(double(sx), x * fx));
            const Pixel p = src.at(sx, sy);
            sum[0] += Red(p) * o, sum[1] += Green(p) * o, sum[2] += Blue(p) * o;
          }
        }
        const Pixel got = out.at(x, y);
        // Rounding to nearest can be off by 0.5; the extra 0.01 absorbs floating-point error in
        // the reference.
        EXPECT_NEAR(Red(got), sum[0] / (fx * fy), 0.51);
        EXPECT_NEAR(Green(got), sum[1] / (fx * fy), 0.51);
        EXPECT_NEAR(Blue(got), sum[2] / (fx * fy), 0.51);
      }
    }
  }
}

TEST(AreaReducerTest, BandsSideBySideMakeTheWholeOutput) {
  std::mt19937 random(99);
  const int sizes[][4] = {{64, 37, 20, 11}, {33, 100, 10, 7}, {16, 16, 16, 16}, {9, 5, 4, 9}};
  for (const auto& s : sizes) {
    Surface src(s[0], s[1]);
    for (int y = 0; y < s[1]; ++y)
      for (int x = 0; x < s[0]; ++x) src.at(x, y) = random() & 0x00FFFFFFu;
    const Surface whole = ReduceByAreaAveraging(src, s[2], s[3]);
    for (int bandRows : {1, 2, 3}) {
      Surface shared(s[2], s[3]);  // each band written in place into one output, as the decoder does
      for (int first = 0; first < s[3]; first += bandRows) {
        // The last band may be short: 11 rows in bands of 3 leave 2. Only the wrapped memory is
        // cut to that; the reducer is still given the full bandRows.
        const int rows = std::min(bandRows, s[3] - first);
        AreaReducer inPlace(s[0], s[1], s[2], s[3], first, bandRows,
                            Surface::Wrap(shared.row(first), s[2], rows, shared.stride()));
        // Neighbouring bands can need the same source row: with 37 rows reduced to 11, the first
        // boundary falls at 3.36, inside row 3. Each band therefore asks for its own range.
        for (int y = inPlace.FirstSourceRow(); y < inPlace.EndSourceRow(); ++y) inPlace.AddRow(src.row(y));
        ASSERT_TRUE(inPlace.Complete()) << first;
      }
      // Compared only after every band has run, so a band that overwrites a neighbour's rows is
      // caught as well.
      for (int y = 0; y < s[3]; ++y)
        for (int x = 0; x < s[2]; ++x) ASSERT_EQ(shared.at(x, y), whole.at(x, y)) << x << "," << y;
      for (int first = 0; first < s[3]; first += bandRows) {
        AreaReducer band(s[0], s[1], s[2], s[3], first, bandRows);
        for (int y = band.FirstSourceRow(); y < band.EndSourceRow(); ++y) band.AddRow(src.row(y));
        ASSERT_TRUE(band.Complete()) << first;
        const Surface part = band.Take();
        // Uses the band's own height because the last one may be short; its row y is row first + y
        // of the whole.
        for (int y = 0; y < part.height(); ++y)
          for (int x = 0; x < s[2]; ++x) ASSERT_EQ(part.at(x, y), whole.at(x, first + y)) << x << "," << first + y;
      }
    }
  }
}

}  // namespace
}  // namespace vantor::gfx
