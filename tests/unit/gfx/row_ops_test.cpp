// The row functions: each operation's bits, and every vector level this machine has against the
// reference on random rows, the copy also within one row of memory.
#include "gfx/row_ops.h"

#include <gtest/gtest.h>

#include <vector>

#include "unit/gfx/gfx_test_util.h"

namespace vantor::gfx {
namespace {

using platform::SimdLevel;

// The levels this build and processor can run (a test on a machine without AVX2 runs fewer).
std::vector<SimdLevel> Levels() {
  std::vector<SimdLevel> levels;
  for (SimdLevel l : {SimdLevel::None, SimdLevel::Sse2, SimdLevel::Avx2})
    if (platform::AvailableSimdLevel(l) == l) levels.push_back(l);
  return levels;
}

struct RopTruth {
  const char* name;
  Rop rop;
  Pixel expected;  // for s = 0x00FF00F0 and d = 0x0F0F0F0F
};

class RopTruthTest : public ::testing::TestWithParam<RopTruth> {};

TEST_P(RopTruthTest, ReferenceAndFastGiveTheDefinition) {
  std::vector<RowOp> ops = {ReferenceRowOp(GetParam().rop), FastRowOp(GetParam().rop)};
  for (SimdLevel l : Levels()) ops.push_back(RowOpAt(l, GetParam().rop));
  for (RowOp op : ops) {
    std::vector<Pixel> d(19, 0x0F0F0F0Fu), s(19, 0x00FF00F0u);  // long enough for the vector loops and tails
    op(d.data(), s.data(), 19);
    for (Pixel p : d) EXPECT_EQ(p, GetParam().expected);
  }
}

INSTANTIATE_TEST_SUITE_P(AllRops, RopTruthTest,
                         ::testing::Values(RopTruth{"SrcCopy", Rop::SrcCopy, 0x00FF00F0u}, RopTruth{"SrcAnd", Rop::SrcAnd, 0x000F0000u},
                                           RopTruth{"SrcPaint", Rop::SrcPaint, 0x0FFF0FFFu}, RopTruth{"SrcInvert", Rop::SrcInvert, 0x0FF00FFFu},
                                           RopTruth{"MergePaint", Rop::MergePaint, 0xFF0FFF0Fu},
                                           RopTruth{"NotSrcCopy", Rop::NotSrcCopy, 0xFF00FF0Fu}),
                         [](const auto& info) { return std::string(info.param.name); });

// The fast rows against the reference on random bits, every length and misalignment up to a few
// vector widths, and with pixels just past the end that must stay untouched.
TEST(RowOps, FastMatchesReferenceOnRandomRows) {
  testing::TestRandom random(7);
  for (SimdLevel level : Levels())
  for (int rop = 0; rop <= static_cast<int>(Rop::NotSrcCopy); ++rop) {
    const RowOp fast = RowOpAt(level, static_cast<Rop>(rop)), reference = ReferenceRowOp(static_cast<Rop>(rop));
    for (int n = 0; n <= 40; ++n)
      for (int offset = 0; offset < 4; ++offset) {
        std::vector<Pixel> s(n + 8), d(n + 8);
        for (auto& p : s) p = static_cast<Pixel>(random.Next());
        for (auto& p : d) p = static_cast<Pixel>(random.Next());
        std::vector<Pixel> expected = d;
        reference(expected.data() + offset, s.data() + 3 - offset % 3, n);
        fast(d.data() + offset, s.data() + 3 - offset % 3, n);
        ASSERT_EQ(d, expected) << "level " << static_cast<int>(level) << " rop " << rop << " n " << n << " offset " << offset;
      }
  }
}

// Within one row of memory, either way, as memmove copies.
TEST(RowOps, CopyOverlappingItsSourceActsAsMemmove) {
  for (SimdLevel level : Levels())
    for (int shift : {-9, -3, -1, 1, 2, 8, 17})
      for (int n : {0, 5, 16, 37}) {
        std::vector<Pixel> row(80), expected;
        for (std::size_t i = 0; i < row.size(); ++i) row[i] = static_cast<Pixel>(i * 2654435761u);
        expected = row;
        ReferenceRowOp(Rop::SrcCopy)(expected.data() + 20 + shift, expected.data() + 20, n);
        RowOpAt(level, Rop::SrcCopy)(row.data() + 20 + shift, row.data() + 20, n);
        ASSERT_EQ(row, expected) << "level " << static_cast<int>(level) << " shift " << shift << " n " << n;
      }
}

}  // namespace
}  // namespace vantor::gfx
