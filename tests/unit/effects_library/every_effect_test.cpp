// Properties every effect shares, run over the effect table with the animation's arguments:
// odd sizes never touch outside the buffers, differing sizes use the common extent, bad images
// are refused untouched, dst over src works, and each moving parameter changes the picture.
#include <gtest/gtest.h>

#include <cstdlib>

#include "effects/library/effect_library.h"
#include "effects/library/effect_table.h"
#include "unit/effects_library/guarded_image.h"

namespace vantor::gpx {
namespace {

using testing::GuardedImage;

constexpr std::uint32_t kUntouched = 0x00123456u;

TEST(EveryEffect, OddSizesStayInsideTheirBuffers) {
  const std::pair<int, int> sizes[] = {{1, 1}, {2, 3}, {3, 2}, {1, 9}, {9, 1}, {255, 255}, {170, 170}};
  for (int number = 1; number <= 16; ++number) {
    const EffectInfo* info = FindEffect(number);
    for (auto [w, h] : sizes)
      for (int p : {info->low, info->high}) {
        SCOPED_TRACE(::testing::Message() << "effect " << number << " at " << w << "x" << h << " p " << p);
        GuardedImage src(w, h), dst(w, h, kUntouched);
        src.FillPattern(static_cast<std::uint32_t>(number));
        std::int32_t status = 77;
        EXPECT_EQ(RunEffect(number, dst.view(), src.view(), p, 1, status), 0);
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(dst.GuardsIntact());
        EXPECT_TRUE(src.GuardsIntact());
        for (std::uint32_t px : dst.Pixels()) ASSERT_EQ(px >> 24, 0u) << "every pixel written";
      }
  }
}

TEST(EveryEffect, DifferingSizesFilterTheCommonExtentOnly) {
  for (int number = 1; number <= 16; ++number) {
    SCOPED_TRACE(number);
    const EffectInfo* info = FindEffect(number);
    GuardedImage src(12, 16), dst(20, 10, kUntouched), exact(12, 10);
    src.FillPattern(11);
    // The reference: the same effect on src's top 12 x 10 alone.
    GuardedImage top(12, 10);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 12; ++x) top.at(x, y) = src.at(x, y);
    std::int32_t status = 0;
    RunEffect(number, dst.view(), src.view(), info->high, 2, status);
    EXPECT_EQ(status, 0);
    RunEffect(number, exact.view(), top.view(), info->high, 2, status);
    EXPECT_TRUE(dst.GuardsIntact());
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 20; ++x) {
        if (x >= 12) {
          ASSERT_EQ(dst.at(x, y), kUntouched) << x << "," << y;
        } else if (number != 14) {  // noise differs from call to call
          ASSERT_EQ(dst.at(x, y), exact.at(x, y)) << x << "," << y;
        } else {
          ASSERT_NE(dst.at(x, y), kUntouched);
        }
      }
  }
}

TEST(EveryEffect, BadImagesAreRefusedAndDstIsLeftAlone) {
  GuardedImage good(8, 8, kUntouched), src(8, 8);
  src.FillPattern();
  struct Bad {
    const char* what;
    GpxImage image;
  };
  const Bad bad[] = {{"no pixels", GpxImage{nullptr, 8, 8, 8}},
                     {"negative width", GpxImage{src.view().pixels, -1, 8, 8}},
                     {"negative height", GpxImage{src.view().pixels, 8, -3, 8}},
                     {"stride below width", GpxImage{src.view().pixels, 8, 8, 7}}};
  for (int number = 1; number <= 16; ++number)
    for (const Bad& b : bad) {
      SCOPED_TRACE(::testing::Message() << "effect " << number << ", " << b.what);
      std::int32_t status = 0;
      EXPECT_EQ(RunEffect(number, good.view(), b.image, 10, 1, status), kGpxBadImage);
      EXPECT_EQ(status, kGpxBadImage);
      for (std::uint32_t px : good.Pixels()) ASSERT_EQ(px, kUntouched);
      status = 0;
      GpxImage from = src.view();
      EXPECT_EQ(RunEffect(number, b.image, from, 10, 1, status), kGpxBadImage);
      EXPECT_EQ(status, kGpxBadImage);
    }
}

TEST(EveryEffect, EmptyImagesAreFineAndTouchNothing) {
  GuardedImage dst(4, 4, kUntouched), src(4, 4);
  for (int number = 1; number <= 16; ++number) {
    std::int32_t status = 5;
    GpxImage empty{nullptr, 0, 0, 0};
    EXPECT_EQ(RunEffect(number, dst.view(), empty, 3, 1, status), 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(RunEffect(number, empty, src.view(), 3, 1, status), 0);
    for (std::uint32_t px : dst.Pixels()) ASSERT_EQ(px, kUntouched);
  }
}

TEST(EveryEffect, FilteringInPlaceGivesTheSameAsIntoAnotherImage) {
  for (int number = 1; number <= 16; ++number) {
    if (number == 14) continue;  // noise differs from call to call
    SCOPED_TRACE(number);
    const EffectInfo* info = FindEffect(number);
    GuardedImage src(33, 29), apart(33, 29);
    src.FillPattern(21);
    std::int32_t status = 0;
    RunEffect(number, apart.view(), src.view(), info->high, 3, status);
    RunEffect(number, src.view(), src.view(), info->high, 3, status);
    EXPECT_EQ(src.Pixels(), apart.Pixels());
  }
}

TEST(EveryEffect, EachStepAcrossAMovingParametersRangeChangesThePicture) {
  // Nine evenly spread values from low to high: each must visibly differ from the one before
  // (at least 2 % of the pixels change).
  for (int number = 1; number <= 16; ++number) {
    const EffectInfo* info = FindEffect(number);
    if (!info->moves || number == 14) continue;
    GuardedImage src(64, 64);
    src.FillPattern(31);
    std::vector<std::uint32_t> previous;
    for (int i = 0; i <= 8; ++i) {
      const int p = info->low + (info->high - info->low) * i / 8;
      SCOPED_TRACE(::testing::Message() << "effect " << number << " p " << p);
      GuardedImage dst(64, 64);
      std::int32_t status = 0;
      RunEffect(number, dst.view(), src.view(), p, 1, status);
      const std::vector<std::uint32_t> now = dst.Pixels();
      if (!previous.empty()) {
        int changed = 0;
        for (std::size_t k = 0; k < now.size(); ++k) changed += now[k] != previous[k];
        EXPECT_GT(changed, static_cast<int>(now.size() / 50));
      }
      previous = now;
    }
  }
}

TEST(EveryEffect, NoiseGrowsWithItsParameter) {
  GuardedImage src(64, 64, testing::Rgb(128, 128, 128));
  double previous = -1;
  for (int p = 0; p <= 255; p += 32) {
    GuardedImage dst(64, 64);
    std::int32_t status = 0;
    GPX_ColorRandomize(dst.view(), src.view(), p, status);
    double spread = 0;
    for (std::uint32_t px : dst.Pixels()) spread += std::abs(testing::R(px) - 128);
    EXPECT_GT(spread, previous) << p;
    previous = spread;
  }
}

TEST(EveryEffect, UnknownNumbersAreRefused) {
  GuardedImage dst(4, 4, kUntouched), src(4, 4);
  for (int number : {0, 17, -1}) {
    std::int32_t status = 0;
    EXPECT_EQ(RunEffect(number, dst.view(), src.view(), 0, 1, status), -1);
    EXPECT_EQ(status, -1);
    for (std::uint32_t px : dst.Pixels()) ASSERT_EQ(px, kUntouched);
  }
}

}  // namespace
}  // namespace vantor::gpx
