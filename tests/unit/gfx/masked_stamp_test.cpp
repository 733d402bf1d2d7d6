// The disc stamp against the four BitBlts it stands for: fixed-seed random pixels (all 32 bits)
// and the real disc mask at several sizes, squares inside, across every edge and far outside
// the display, stamp after stamp with the sprite carried on as the raster operations carry it.
#include "gfx/masked_stamp.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

#include "gfx/raster_ops.h"
#include "resources/disc_mask.h"
#include "unit/gfx/gfx_test_util.h"

namespace vantor::gfx {
namespace {

void FourRasterOperations(Surface& display, int x, int y, Surface& sprite, const Surface& mask,
                          const Surface& filtered) {
  const int w = mask.width(), h = mask.height();
  BitBlt(sprite, 0, 0, w, h, mask, 0, 0, Rop::MergePaint);
  BitBlt(sprite, 0, 0, w, h, filtered, 0, 0, Rop::SrcAnd);
  BitBlt(display, x, y, w, h, mask, 0, 0, Rop::SrcAnd);
  BitBlt(display, x, y, w, h, sprite, 0, 0, Rop::SrcInvert);
}

TEST(StampDiscRuns, GivesWhatTheFourRasterOperationsGiveWithTheDiscMask) {
  constexpr int kW = 70, kH = 50;
  const int maxInt = std::numeric_limits<int>::max(), minInt = std::numeric_limits<int>::min();
  for (const auto& size : {std::pair{17, 17}, std::pair{31, 23}, std::pair{1, 1}, std::pair{40, 9}, std::pair{170, 170}}) {
    const auto [w, h] = size;
    SCOPED_TRACE(::testing::Message() << "square " << w << "x" << h);
    testing::TestRandom random(4321);
    Surface display(kW, kH), filtered(w, h), sprite(w, h);  // the sprite as the animation clears it
    testing::FillRandom(display, random);
    const Surface mask = resources::MakeDiscMask(w, h);
    const auto runs = resources::BlackRunsOf(mask);
    Surface expected = display;
    const int places[][2] = {{5, 7},   {-3, 10},        {kW - 4, 20},   {30, -5},         {kW - 2, kH - 3}, {-w, 0},
                             {kW, kH}, {-w + 1, -h + 1}, {maxInt - 3, 4}, {minInt, minInt}, {3, maxInt},      {0, 0}};
    for (const auto& at : places) {
      testing::FillRandom(filtered, random);
      FourRasterOperations(expected, at[0], at[1], sprite, mask, filtered);
      StampDiscRuns(display, at[0], at[1], runs, filtered);
      ASSERT_EQ(display, expected) << "at " << at[0] << ", " << at[1];
    }
  }
}

}  // namespace
}  // namespace vantor::gfx
