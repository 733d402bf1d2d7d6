// Emboss, edges, neon, mosaic and fragment against their definitions on small pictures, with
// edge pixels repeating outwards as the library promises.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "effects/library/effect_library.h"
#include "effects/library/vector_level.h"
#include "unit/effects_library/guarded_image.h"

namespace vantor::gpx {
namespace {

using testing::B;
using testing::G;
using testing::GuardedImage;
using testing::R;
using testing::Rgb;

int Channel(std::uint32_t p, int c) { return c == 0 ? R(p) : (c == 1 ? G(p) : B(p)); }
// The bound is the last valid index, not the size, so callers pass width - 1 or height - 1.
int ClampedAt(int v, int last) { return v < 0 ? 0 : (v > last ? last : v); }
// Reads past an edge return the nearest border pixel: x = -1 gives column 0, and x = width gives
// the last column. The expected values below therefore need no special case at the rim.
std::uint32_t Near(const GuardedImage& image, int x, int y) {
  return image.at(ClampedAt(x, image.width() - 1), ClampedAt(y, image.height() - 1));
}
// The weights add up to 256 and 128 rounds to nearest, so a grey pixel keeps its exact value: (256
// * 90 + 128) >> 8 is 90.
int Luma(std::uint32_t p) { return (77 * R(p) + 150 * G(p) + 29 * B(p) + 128) >> 8; }

TEST(NeighbourhoodEffects, EmbossIsMidGreyPlusDepthTimesTheMeanDiagonalDifference) {
  GuardedImage src(13, 9), dst(13, 9);
  src.FillPattern(2);
  // The negative depth swaps the lit and shaded sides of the relief.
  for (float depth : {2.55f, 1.0f, -0.5f}) {
    SCOPED_TRACE(depth);
    std::int32_t status = 0;
    GPX_Emboss(dst.view(), src.view(), depth, status);
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 13; ++x) {
        const auto L = [&](int dx, int dy) { return Luma(Near(src, x + dx, y + dy)); };
        const double lit = L(1, 0) + L(0, 1) + L(1, 1), shade = L(-1, 0) + L(0, -1) + L(-1, -1);
        // Three differences are summed, hence the division by 3. With depth 2.55 and lit - shade =
        // 30, the result is 128 + 25.5 = 153.5.
        const double want = std::fmin(255, std::fmax(0, 128 + depth * (lit - shade) / 3));
        const std::uint32_t got = dst.at(x, y);
        // The wanted value stays fractional while the pixel is whole, so a tolerance of 1 allows
        // either rounding or truncation.
        EXPECT_NEAR(R(got), want, 1.0) << x << "," << y;
        EXPECT_TRUE(R(got) == G(got) && G(got) == B(got)) << "the relief is grey";
      }
  }
}

// The vector rows against the plain ones at arguments the effect table never uses: emboss where
// its products leave 16 bits and the clamp bites at both ends, edges and neon at the ends of
// their gains and reaches (neon's glow reciprocal is largest with no reach at all).
TEST(NeighbourhoodEffects, TheVectorRowsGiveThePlainBitsAtAnyArguments) {
  using Call = std::function<void(GpxImage, GpxImage)>;
  // Each entry captures its arguments by value, because the calls run only after the loops that
  // build them have ended.
  std::vector<std::pair<std::string, Call>> calls;
  for (float depth : {100.0f, -100.0f, 2.55f, -37.3f, 0.01f})
    calls.push_back({"emboss " + std::to_string(depth), [depth](GpxImage d, GpxImage s) {
                       std::int32_t status = 0;
                       GPX_Emboss(d, s, depth, status);
                     }});
  for (auto [a, b] : {std::pair{64, 0}, {64, 64}, {1, 0}, {0, 3}, {17, 1}}) {
    const std::string args = std::to_string(a) + ", " + std::to_string(b);
    calls.push_back({"edges " + args, [a, b](GpxImage d, GpxImage s) {
                       std::int32_t status = 0;
                       GPX_FindEdges(d, s, a, b, status);
                     }});
    calls.push_back({"neon " + args, [a, b](GpxImage d, GpxImage s) {
                       std::int32_t status = 0;
                       GPX_Neon(d, s, a, b, status);
                     }});
  }
  // An odd width leaves a remainder for vector steps of 4, 8 or 16 pixels, so the tails of the
  // rows are compared too.
  GuardedImage src(45, 21);
  src.FillPattern(9);
  // White directly above black in every third column puts the largest possible vertical step into
  // the pattern.
  for (int x = 0; x < 45; x += 3) src.at(x, 2) = Rgb(255, 255, 255), src.at(x, 3) = 0;  // full steps
  for (const auto& [name, call] : calls) {
    // The held level stays in force for later calls, so the plain reference has to be made before
    // the loop below switches it.
    HoldLibraryVectorLevel(platform::SimdLevel::None);
    GuardedImage plain(45, 21);
    call(plain.view(), src.view());
    for (platform::SimdLevel level : {platform::SimdLevel::Sse2, platform::SimdLevel::Avx2}) {
      SCOPED_TRACE(::testing::Message() << name << " level " << static_cast<int>(level));
      HoldLibraryVectorLevel(level);
      GuardedImage fast(45, 21);
      call(fast.view(), src.view());
      EXPECT_EQ(fast.Pixels(), plain.Pixels());
    }
  }
  // Without this, tests that run later in the same process would keep the last level held above.
  HoldLibraryVectorLevel(platform::BestSimdLevel());
}

TEST(NeighbourhoodEffects, FindEdgesIsWhiteLessTheScaledSobelStrength) {
  GuardedImage src(11, 7), dst(11, 7);
  src.FillPattern(4);
  struct Args {
    int a, b;
  };
  for (const Args args : {Args{5, 2}, Args{1, 0}, Args{3, 10}}) {
    std::int32_t status = 0;
    GPX_FindEdges(dst.view(), src.view(), args.a, args.b, status);
    for (int y = 0; y < 7; ++y)
      for (int x = 0; x < 11; ++x)
        for (int c = 0; c < 3; ++c) {
          // Differences are taken per channel, so a step in one colour marks that channel alone.
          const auto v = [&](int dx, int dy) { return Channel(Near(src, x + dx, y + dy), c); };
          const int gx = v(1, -1) + 2 * v(1, 0) + v(1, 1) - v(-1, -1) - 2 * v(-1, 0) - v(-1, 1);
          const int gy = v(-1, 1) + 2 * v(0, 1) + v(1, 1) - v(-1, -1) - 2 * v(0, -1) - v(1, -1);
          // The division by 8 truncates before the gain is applied, and the order matters. With a
          // sum of 100 and arguments 5, 2 it gives 12 * 5 - 8 = 52, so the pixel is 203;
          // multiplying first would give 54.
          const int strength = std::clamp((std::abs(gx) + std::abs(gy)) / 8 * args.a - 4 * args.b, 0, 255);
          EXPECT_EQ(Channel(dst.at(x, y), c), 255 - strength) << x << "," << y << " channel " << c;
        }
  }
}

TEST(NeighbourhoodEffects, FlatPicturesGiveFlatResults) {
  // No edges anywhere: emboss is mid grey, edges white, neon black.
  GuardedImage src(9, 9, Rgb(180, 40, 90)), dst(9, 9);
  std::int32_t status = 0;
  GPX_Emboss(dst.view(), src.view(), 2.55f, status);
  for (std::uint32_t p : dst.Pixels()) EXPECT_EQ(p, Rgb(128, 128, 128));
  // Zero gradient gives 0 * 5 - 8 = -8, which clamps to 0 and leaves full white.
  GPX_FindEdges(dst.view(), src.view(), 5, 2, status);
  for (std::uint32_t p : dst.Pixels()) EXPECT_EQ(p, Rgb(255, 255, 255));
  GPX_Neon(dst.view(), src.view(), 5, 2, status);
  for (std::uint32_t p : dst.Pixels()) EXPECT_EQ(p, Rgb(0, 0, 0));
}

TEST(NeighbourhoodEffects, NeonLinesGlowInTheirColourAndFadeAway) {
  // A disc-sized picture, so the glow radius is the 2 pixels the argument gives.
  GuardedImage src(170, 170, Rgb(0, 0, 0)), dst(170, 170);
  // The rows above and below a line one pixel high are equal, so a centred vertical difference
  // vanishes on row 85 and peaks on rows 84 and 86. Brightness is therefore probed at row 84.
  for (int x = 0; x < 170; ++x) src.at(x, 85) = Rgb(0, 200, 255);
  std::int32_t status = 0;
  GPX_Neon(dst.view(), src.view(), 5, 2, status);
  const int x = 85;
  EXPECT_EQ(R(dst.at(x, 85)), 0) << "no red in a cyan line";
  EXPECT_GT(B(dst.at(x, 84)), 200);
  EXPECT_GT(B(dst.at(x, 82)), 0) << "the glow reaches past the edge";
  EXPECT_LT(B(dst.at(x, 82)), B(dst.at(x, 84)));
  EXPECT_EQ(dst.at(x, 70), Rgb(0, 0, 0)) << "far from the line it is dark";
}

TEST(NeighbourhoodEffects, MosaicFillsEachTileWithItsRoundedMean) {
  GuardedImage src(23, 17), dst(23, 17);
  src.FillPattern(6);
  for (int block : {10, 1, 4, 30, 0, -5}) {
    SCOPED_TRACE(block);
    std::int32_t status = 0;
    GPX_Mosaic(dst.view(), src.view(), block, status);
    // Sizes below 1 act as 1, which reproduces the source, and 30 is cut to the longer side, 23,
    // giving a single tile over the whole picture.
    const int size = std::clamp(block, 1, 23);
    for (int y = 0; y < 17; ++y)
      for (int x = 0; x < 23; ++x) {
        // Tiles are anchored at the top left corner: with size 10, x = 17 belongs to the tile
        // starting at 10.
        const int x0 = x / size * size, y0 = y / size * size;
        for (int c = 0; c < 3; ++c) {
          int sum = 0, count = 0;
          // Tiles cut off by the right or bottom edge average only the pixels they have. With size
          // 10, the corner tile at 20, 10 holds 3 x 7 = 21.
          for (int v = y0; v < std::min(y0 + size, 17); ++v)
            for (int u = x0; u < std::min(x0 + size, 23); ++u) sum += Channel(src.at(u, v), c), ++count;
          ASSERT_EQ(Channel(dst.at(x, y), c), (sum + count / 2) / count) << x << "," << y;
        }
      }
  }
}

TEST(NeighbourhoodEffects, FragmentIsTheMeanOfFourDiagonallyShiftedCopies) {
  GuardedImage src(40, 31), dst(40, 31);
  src.FillPattern(8);
  for (int p : {0, 7, 50, 400}) {
    SCOPED_TRACE(p);
    std::int32_t status = 0;
    GPX_Fragment(dst.view(), src.view(), p, status);
    // Adding 170 rounds to nearest: p = 7 gives 387 / 340 = 1 and p = 50 gives 1720 / 340 = 5. The
    // cap turns 400 into 340 and a shift of 31, where every sample row falls outside and clamps to
    // the top or bottom one.
    const int d = (std::min(p, 340) * 31 + 170) / 340;  // p/2 pixels at 170, scaled to the side 31
    for (int y = 0; y < 31; ++y)
      for (int x = 0; x < 40; ++x)
        for (int c = 0; c < 3; ++c) {
          const int sum = Channel(Near(src, x - d, y - d), c) + Channel(Near(src, x + d, y - d), c) +
                          Channel(Near(src, x - d, y + d), c) + Channel(Near(src, x + d, y + d), c);
          // Adding 2 rounds the mean to nearest, and with no shift (4v + 2) / 4 returns v, so p =
          // 0 must copy the source.
          ASSERT_EQ(Channel(dst.at(x, y), c), (sum + 2) / 4) << x << "," << y;
        }
  }
}

}  // namespace
}  // namespace vantor::gpx
