// The one-pass disc stamp against the four BitBlts it replaces: fixed-seed random pixels (all 32
// bits) and the real disc mask, squares inside, across every edge and far outside the display,
// with the sprite carried from stamp to stamp as the animation carries it; at every vector level.
#include "gfx/masked_stamp.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "resources/disc_mask.h"
#include "unit/gfx/gfx_test_util.h"

namespace vantor::gfx {
namespace {

using platform::SimdLevel;

TEST(StampThroughMask, GivesWhatTheFourRasterOperationsGive) {
  constexpr int kW = 70, kH = 50;
  const int maxInt = std::numeric_limits<int>::max(), minInt = std::numeric_limits<int>::min();
  struct Square {
    int w, h;
  };
  for (SimdLevel level : {SimdLevel::None, SimdLevel::Sse2, SimdLevel::Avx2}) {
    if (platform::AvailableSimdLevel(level) != level) continue;
    for (const Square sq : {Square{17, 17}, Square{31, 23}, Square{1, 1}, Square{40, 9}}) {
      SCOPED_TRACE(::testing::Message() << "level " << static_cast<int>(level) << ", square " << sq.w << "x" << sq.h);
      testing::TestRandom random(1234);
      Surface display(kW, kH), sprite(sq.w, sq.h), filtered(sq.w, sq.h);
      testing::FillRandom(display, random);
      testing::FillRandom(sprite, random);
      // The real mask, and one of random bits (the formula must hold for any mask).
      for (bool discMask : {true, false}) {
        Surface mask = resources::MakeDiscMask(sq.w, sq.h);
        if (!discMask) testing::FillRandom(mask, random);
        Surface expectedDisplay = display, expectedSprite = sprite;
        const int places[][2] = {{5, 7},         {-3, 10},   {kW - 4, 20}, {30, -5},      {kW - 2, kH - 3},
                                 {-sq.w, 0},     {kW, kH},   {-sq.w + 1, -sq.h + 1},    {maxInt - 3, 4},
                                 {minInt, minInt}, {3, maxInt}, {0, 0}};
        for (const auto& at : places) {
          testing::FillRandom(filtered, random);
          StampThroughMaskReference(expectedDisplay, at[0], at[1], sq.w, sq.h, expectedSprite, mask, filtered);
          StampThroughMaskAt(level, display, at[0], at[1], sq.w, sq.h, sprite, mask, filtered);
          ASSERT_EQ(display, expectedDisplay) << "at " << at[0] << ", " << at[1] << (discMask ? " disc" : " random") << " mask";
          ASSERT_EQ(sprite, expectedSprite) << "at " << at[0] << ", " << at[1];
        }
      }
    }
  }
}

// Sizes the one pass does not take go through the four blits, with their clipping.
TEST(StampThroughMask, OtherSizesGoThroughTheBlits) {
  testing::TestRandom random(99);
  Surface display(40, 30), sprite(20, 20), mask(18, 22), filtered(25, 15);
  for (Surface* s : {&display, &sprite, &mask, &filtered}) testing::FillRandom(*s, random);
  Surface expectedDisplay = display, expectedSprite = sprite;
  StampThroughMaskReference(expectedDisplay, 3, 4, 20, 20, expectedSprite, mask, filtered);
  StampThroughMask(display, 3, 4, 20, 20, sprite, mask, filtered);
  EXPECT_EQ(display, expectedDisplay);
  EXPECT_EQ(sprite, expectedSprite);
}

}  // namespace
}  // namespace vantor::gfx
