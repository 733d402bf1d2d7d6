// The row functions: each operation's bits, and the fast set against the reference on random rows.
#include "gfx/row_ops.h"

#include <gtest/gtest.h>

#include <vector>

#include "unit/gfx/gfx_test_util.h"

namespace vantor::gfx {
namespace {

struct RopTruth {
  const char* name;
  Rop rop;
  Pixel expected;  // for s = 0x00FF00F0 and d = 0x0F0F0F0F
};

class RopTruthTest : public ::testing::TestWithParam<RopTruth> {};

TEST_P(RopTruthTest, ReferenceAndFastGiveTheDefinition) {
  for (RowOp op : {ReferenceRowOp(GetParam().rop), FastRowOp(GetParam().rop)}) {
    std::vector<Pixel> d(11, 0x0F0F0F0Fu), s(11, 0x00FF00F0u);  // long enough for the vector loop and tail
    op(d.data(), s.data(), 11);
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
  for (int rop = 0; rop <= static_cast<int>(Rop::NotSrcCopy); ++rop) {
    const RowOp fast = FastRowOp(static_cast<Rop>(rop)), reference = ReferenceRowOp(static_cast<Rop>(rop));
    for (int n = 0; n <= 40; ++n)
      for (int offset = 0; offset < 4; ++offset) {
        std::vector<Pixel> s(n + 8), d(n + 8);
        for (auto& p : s) p = static_cast<Pixel>(random.Next());
        for (auto& p : d) p = static_cast<Pixel>(random.Next());
        std::vector<Pixel> expected = d;
        reference(expected.data() + offset, s.data() + 3 - offset % 3, n);
        fast(d.data() + offset, s.data() + 3 - offset % 3, n);
        ASSERT_EQ(d, expected) << "rop " << rop << " n " << n << " offset " << offset;
      }
  }
}

}  // namespace
}  // namespace vantor::gfx
