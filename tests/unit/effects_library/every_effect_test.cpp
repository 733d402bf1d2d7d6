// Properties every effect shares, run through the effect table as the animation calls it:
// odd sizes never touch outside the buffers, differing sizes use the common extent, bad images
// are refused untouched, dst over src works, and each moving parameter changes the picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <vector>

#include "effects/library/effect_library.h"
#include "effects/library/vector_level.h"
#include "effects/effect_table.h"
#include "unit/effects_library/guarded_image.h"

namespace vantor::gpx {
namespace {

using effects::EffectEntry;
using effects::Effects;

using testing::GuardedImage;

constexpr std::uint32_t kUntouched = 0x00123456u;

// The ends of an effect's swing; 0..0 for the fixed effects, whose parameter is ignored.
int Low(const EffectEntry& e) { return e.swing ? e.swing->lower : 0; }
int High(const EffectEntry& e) { return e.swing ? e.swing->upper : 0; }

std::int32_t Filter(const EffectEntry& e, GpxImage dst, GpxImage src, int p, int disc, std::int32_t& status) {
  return e.call(dst, src, static_cast<std::int16_t>(p), disc, status);
}

TEST(EveryEffect, OddSizesStayInsideTheirBuffers) {
  const std::pair<int, int> sizes[] = {{1, 1}, {2, 3}, {3, 2}, {1, 9}, {9, 1}, {255, 255}, {170, 170}};
  for (const EffectEntry& e : Effects()) {
    for (auto [w, h] : sizes)
      for (int p : {Low(e), High(e)}) {
        SCOPED_TRACE(::testing::Message() << "effect " << e.number << " at " << w << "x" << h << " p " << p);
        GuardedImage src(w, h), dst(w, h, kUntouched);
        src.FillPattern(static_cast<std::uint32_t>(e.number));
        std::int32_t status = 77;
        EXPECT_EQ(Filter(e, dst.view(), src.view(), p, 1, status), 0);
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(dst.GuardsIntact());
        EXPECT_TRUE(src.GuardsIntact());
        for (std::uint32_t px : dst.Pixels()) ASSERT_EQ(px >> 24, 0u) << "every pixel written";
      }
  }
}

TEST(EveryEffect, DifferingSizesFilterTheCommonExtentOnly) {
  for (const EffectEntry& e : Effects()) {
    SCOPED_TRACE(e.number);
    GuardedImage src(12, 16), dst(20, 10, kUntouched), exact(12, 10);
    src.FillPattern(11);
    // The reference: the same effect on src's top 12 x 10 alone.
    GuardedImage top(12, 10);
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 12; ++x) top.at(x, y) = src.at(x, y);
    std::int32_t status = 0;
    Filter(e, dst.view(), src.view(), High(e), 2, status);
    EXPECT_EQ(status, 0);
    Filter(e, exact.view(), top.view(), High(e), 2, status);
    EXPECT_TRUE(dst.GuardsIntact());
    for (int y = 0; y < 10; ++y)
      for (int x = 0; x < 20; ++x) {
        if (x >= 12) {
          ASSERT_EQ(dst.at(x, y), kUntouched) << x << "," << y;
        } else if (e.number != effects::kNoise) {  // noise differs from call to call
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
  for (const EffectEntry& e : Effects())
    for (const Bad& b : bad) {
      SCOPED_TRACE(::testing::Message() << "effect " << e.number << ", " << b.what);
      std::int32_t status = 0;
      EXPECT_EQ(Filter(e, good.view(), b.image, 10, 1, status), kGpxBadImage);
      EXPECT_EQ(status, kGpxBadImage);
      for (std::uint32_t px : good.Pixels()) ASSERT_EQ(px, kUntouched);
      status = 0;
      GpxImage from = src.view();
      EXPECT_EQ(Filter(e, b.image, from, 10, 1, status), kGpxBadImage);
      EXPECT_EQ(status, kGpxBadImage);
    }
}

TEST(EveryEffect, EmptyImagesAreFineAndTouchNothing) {
  GuardedImage dst(4, 4, kUntouched), src(4, 4);
  for (const EffectEntry& e : Effects()) {
    std::int32_t status = 5;
    GpxImage empty{nullptr, 0, 0, 0};
    EXPECT_EQ(Filter(e, dst.view(), empty, 3, 1, status), 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Filter(e, empty, src.view(), 3, 1, status), 0);
    for (std::uint32_t px : dst.Pixels()) ASSERT_EQ(px, kUntouched);
  }
}

TEST(EveryEffect, FilteringInPlaceGivesTheSameAsIntoAnotherImage) {
  for (const EffectEntry& e : Effects()) {
    if (e.number == effects::kNoise) continue;  // noise differs from call to call
    SCOPED_TRACE(e.number);
    GuardedImage src(33, 29), apart(33, 29);
    src.FillPattern(21);
    std::int32_t status = 0;
    Filter(e, apart.view(), src.view(), High(e), 3, status);
    Filter(e, src.view(), src.view(), High(e), 3, status);
    EXPECT_EQ(src.Pixels(), apart.Pixels());
  }
}

TEST(EveryEffect, EachStepAcrossAMovingParametersRangeChangesThePicture) {
  // Nine evenly spread values from low to high: each must visibly differ from the one before
  // (at least 2 % of the pixels change).
  for (const EffectEntry& e : Effects()) {
    if (!e.swing || e.number == effects::kNoise) continue;
    GuardedImage src(64, 64);
    src.FillPattern(31);
    std::vector<std::uint32_t> previous;
    for (int i = 0; i <= 8; ++i) {
      const int p = Low(e) + (High(e) - Low(e)) * i / 8;
      SCOPED_TRACE(::testing::Message() << "effect " << e.number << " p " << p);
      GuardedImage dst(64, 64);
      std::int32_t status = 0;
      Filter(e, dst.view(), src.view(), p, 1, status);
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

// Each vector level the processor has gives the plain level's bits, at widths that leave every
// remainder of the vector loops and at several parameters. Noise is left out: its generator runs
// on between calls, so no two calls agree.
TEST(EveryEffect, EveryVectorLevelGivesThePlainPixels) {
  std::vector<platform::SimdLevel> levels;
  for (platform::SimdLevel l : {platform::SimdLevel::Sse2, platform::SimdLevel::Avx2})
    if (platform::AvailableSimdLevel(l) == l) levels.push_back(l);
  for (const EffectEntry& e : Effects()) {
    if (e.number == effects::kNoise) continue;
    for (auto [w, h] : {std::pair{37, 29}, {170, 170}, {1, 3}, {11, 2}})
      for (int p : {Low(e), (Low(e) + High(e)) / 2 + 1, High(e)}) {
        GuardedImage src(w, h), plain(w, h);
        src.FillPattern(static_cast<std::uint32_t>(e.number + w));
        std::int32_t status = 0;
        HoldLibraryVectorLevel(platform::SimdLevel::None);
        Filter(e, plain.view(), src.view(), p, 2, status);
        for (platform::SimdLevel level : levels) {
          SCOPED_TRACE(::testing::Message() << "effect " << e.number << " at " << w << "x" << h << " p " << p
                                            << " level " << static_cast<int>(level));
          GuardedImage fast(w, h);
          HoldLibraryVectorLevel(level);
          Filter(e, fast.view(), src.view(), p, 2, status);
          EXPECT_EQ(fast.Pixels(), plain.Pixels());
          EXPECT_TRUE(fast.GuardsIntact());
        }
        HoldLibraryVectorLevel(platform::BestSimdLevel());
      }
  }
}

// An effect's spans form writes, in each row's span, the pixels the whole call gives there and
// nothing else: spans past either side, empty and reversed spans, and fewer spans than rows, at
// every vector level and with a source wider than the image (the animation's picture in place).
TEST(EveryEffect, TheSpansFormWritesTheWholeCallsPixelsInsideTheSpansAlone) {
  const std::vector<std::pair<int, int>> spans = {{0, 37}, {-4, 5}, {30, 50}, {10, 10}, {12, 8}, {1, 36},
                                                  {18, 19}, {-9, 99}, {5, 20}, {20, 25}, {36, 37}};
  std::vector<platform::SimdLevel> levels = {platform::SimdLevel::None};
  for (platform::SimdLevel l : {platform::SimdLevel::Sse2, platform::SimdLevel::Avx2})
    if (platform::AvailableSimdLevel(l) == l) levels.push_back(l);
  for (const EffectEntry& e : Effects()) {
    if (e.spansCall == nullptr) continue;
    for (platform::SimdLevel level : levels)
      for (int p : {Low(e), High(e)}) {
        SCOPED_TRACE(::testing::Message() << "effect " << e.number << " p " << p << " level "
                                          << static_cast<int>(level));
        HoldLibraryVectorLevel(level);
        GuardedImage picture(60, 14), whole(37, 14);
        picture.FillPattern(static_cast<std::uint32_t>(e.number));
        const GpxImage src{picture.view().pixels + 9, 37, 14, picture.view().stride};
        std::int32_t status = 5;
        Filter(e, whole.view(), src, p, 3, status);
        GuardedImage part(37, 14, kUntouched);
        status = 5;
        EXPECT_EQ(e.spansCall(part.view(), src, RowSpans{spans.data(), static_cast<int>(spans.size())},
                              static_cast<std::int16_t>(p), 3, status),
                  0);
        EXPECT_EQ(status, 0);
        for (int y = 0; y < 14; ++y)
          for (int x = 0; x < 37; ++x) {
            const bool inside = y < static_cast<int>(spans.size()) &&
                                x >= spans[static_cast<std::size_t>(y)].first &&
                                x < spans[static_cast<std::size_t>(y)].second;
            ASSERT_EQ(part.at(x, y), inside ? whole.at(x, y) : kUntouched) << x << ", " << y;
          }
        EXPECT_TRUE(part.GuardsIntact());
      }
    HoldLibraryVectorLevel(platform::BestSimdLevel());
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

TEST(EveryEffect, UnknownNumbersCallNothing) {
  GuardedImage dst(4, 4, kUntouched), src(4, 4);
  for (int number : {0, 17, -1}) {
    EXPECT_EQ(effects::FindEffect(number), nullptr);
    EXPECT_FALSE(effects::CallEffect(number, dst.view(), src.view(), 0, 1));
    for (std::uint32_t px : dst.Pixels()) ASSERT_EQ(px, kUntouched);
  }
}

}  // namespace
}  // namespace vantor::gpx
