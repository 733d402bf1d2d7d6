// Swirl, lenses and waves: what stays (centre, rim, a zero parameter), which way the swirl turns,
// and that the radial effects keep a mirror image mirrored.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>

#include "effects/library/effect_library.h"
#include "effects/library/remap_table.h"
#include "unit/effects_library/guarded_image.h"

namespace vantor::gpx {
namespace {

using testing::GuardedImage;
using testing::Rgb;

using Entry = std::function<std::int32_t(GpxImage, GpxImage, std::int32_t&)>;

struct GeometricCase {
  const char* name;
  Entry entry;
  bool keepsCorners;  // swirl and lenses leave everything beyond the rim alone
};

std::vector<GeometricCase> Cases() {
  return {
      {"swirl +15", [](GpxImage d, GpxImage s, std::int32_t& st) { return GPX_TwirlEx(d, s, -15, 15, st); },
       true},
      {"swirl -15", [](GpxImage d, GpxImage s, std::int32_t& st) { return GPX_TwirlEx(d, s, 15, -15, st); },
       true},
      {"swirl -3", [](GpxImage d, GpxImage s, std::int32_t& st) { return GPX_TwirlEx(d, s, 3, -3, st); },
       true},
      {"convex", [](GpxImage d, GpxImage s, std::int32_t& st) { return GPX_FishEyeEx(d, s, 128.0, st); },
       true},
      {"concave", [](GpxImage d, GpxImage s, std::int32_t& st) { return GPX_FishEyeEx(d, s, -128.0, st); },
       true},
      {"waves 20",
       [](GpxImage d, GpxImage s, std::int32_t& st) { return GPX_CircularWavesEx(d, s, 80, 20, st); }, true},
      {"waves 7",
       [](GpxImage d, GpxImage s, std::int32_t& st) { return GPX_CircularWavesEx(d, s, 28, 7, st); }, true},
  };
}

TEST(GeometricEffects, CentreAndCornersStayWhileTheRestMoves) {
  for (const GeometricCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    GuardedImage src(41, 41), dst(41, 41);
    src.FillPattern();
    std::int32_t status = 1;
    EXPECT_EQ(c.entry(dst.view(), src.view(), status), 0);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(dst.at(20, 20), src.at(20, 20));
    if (c.keepsCorners) {
      for (auto [x, y] : {std::pair{0, 0}, {40, 0}, {0, 40}, {40, 40}}) EXPECT_EQ(dst.at(x, y), src.at(x, y));
    }
    EXPECT_NE(dst.Pixels(), src.Pixels());
  }
}

TEST(GeometricEffects, ZeroParameterLeavesThePictureAsItIs) {
  const Entry zero[] = {
      [](GpxImage d, GpxImage s, std::int32_t& st) { return GPX_TwirlEx(d, s, 0, 0, st); },
      [](GpxImage d, GpxImage s, std::int32_t& st) { return GPX_TwirlEx(d, s, 7.5, 7.5, st); },
      [](GpxImage d, GpxImage s, std::int32_t& st) { return GPX_FishEyeEx(d, s, 0.0, st); },
      [](GpxImage d, GpxImage s, std::int32_t& st) { return GPX_CircularWavesEx(d, s, 0, 0, st); },
  };
  for (const Entry& entry : zero) {
    GuardedImage src(30, 23), dst(30, 23);
    src.FillPattern(3);
    std::int32_t status = 0;
    entry(dst.view(), src.view(), status);
    EXPECT_EQ(dst.Pixels(), src.Pixels());
  }
}

// Where a single bright pixel ends up: the centroid of the brightness of dst.
std::pair<double, double> BrightCentroid(const GuardedImage& image) {
  double sx = 0, sy = 0, sum = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const double v = testing::R(image.at(x, y));
      sx += v * x, sy += v * y, sum += v;
    }
  return {sx / sum, sy / sum};
}

TEST(GeometricEffects, SwirlTurnsClockwiseOnScreenForAPositiveTwist) {
  // A bright spot east of the centre: a clockwise turn on screen (y down) carries it downwards.
  struct Turn {
    double a, b;
    int direction;  // +1: the spot moves down, -1: up
  };
  for (const Turn& turn : {Turn{-5, 5, +1}, Turn{5, -5, -1}, Turn{-15, 15, +1}, Turn{15, -15, -1}}) {
    SCOPED_TRACE(turn.b);
    GuardedImage src(61, 61, Rgb(0, 0, 0)), dst(61, 61);
    for (int y = 29; y <= 31; ++y)
      for (int x = 43; x <= 45; ++x) src.at(x, y) = Rgb(255, 255, 255);
    std::int32_t status = 0;
    GPX_TwirlEx(dst.view(), src.view(), turn.a, turn.b, status);
    const auto [x, y] = BrightCentroid(dst);
    EXPECT_GT((y - 30.0) * turn.direction, 2.0) << "spot at " << x << ", " << y;
  }
}

GuardedImage MirroredLeftRight(const GuardedImage& image) {
  GuardedImage out(image.width(), image.height());
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) out.at(image.width() - 1 - x, y) = image.at(x, y);
  return out;
}

TEST(GeometricEffects, LensesAndWavesCommuteWithAMirror) {
  // The swirl is excluded: mirroring turns its direction round.
  for (const GeometricCase& c : Cases()) {
    if (std::string(c.name).rfind("swirl", 0) == 0) continue;
    SCOPED_TRACE(c.name);
    GuardedImage src(37, 37), dst(37, 37), mirroredDst(37, 37);
    src.FillPattern(5);
    GuardedImage mirroredSrc = MirroredLeftRight(src);
    std::int32_t status = 0;
    c.entry(dst.view(), src.view(), status);
    c.entry(mirroredDst.view(), mirroredSrc.view(), status);
    const GuardedImage expected = MirroredLeftRight(dst);
    int worst = 0;
    for (int y = 0; y < 37; ++y)
      for (int x = 0; x < 37; ++x)
        for (int shift : {0, 8, 16})
          worst = std::max(worst, std::abs(int((expected.at(x, y) >> shift) & 0xFF) -
                                           int((mirroredDst.at(x, y) >> shift) & 0xFF)));
    EXPECT_LE(worst, 2) << "only weight rounding may differ";
  }
}

TEST(GeometricEffects, SwirlOfOppositeSignsAreMirrorImages) {
  GuardedImage src(37, 37), turned(37, 37), mirroredTurned(37, 37);
  src.FillPattern(9);
  GuardedImage mirroredSrc = MirroredLeftRight(src);
  std::int32_t status = 0;
  GPX_TwirlEx(turned.view(), src.view(), -10, 10, status);
  GPX_TwirlEx(mirroredTurned.view(), mirroredSrc.view(), 10, -10, status);
  const GuardedImage expected = MirroredLeftRight(turned);
  int differing = 0;
  for (int y = 0; y < 37; ++y)
    for (int x = 0; x < 37; ++x)
      for (int shift : {0, 8, 16})
        differing += std::abs(int((expected.at(x, y) >> shift) & 0xFF) -
                              int((mirroredTurned.at(x, y) >> shift) & 0xFF)) > 2;
  EXPECT_EQ(differing, 0);
}

TEST(GeometricEffects, ConvexMagnifiesAndConcaveShrinksTheCentre) {
  // A small bright square at the centre grows under the convex lens and shrinks under the concave.
  auto brightCount = [](double amount) {
    GuardedImage src(51, 51, Rgb(0, 0, 0)), dst(51, 51);
    for (int y = 21; y <= 29; ++y)
      for (int x = 21; x <= 29; ++x) src.at(x, y) = Rgb(255, 255, 255);
    std::int32_t status = 0;
    GPX_FishEyeEx(dst.view(), src.view(), amount, status);
    int count = 0;
    for (std::uint32_t p : dst.Pixels()) count += testing::R(p) > 127;
    return count;
  };
  EXPECT_GT(brightCount(128.0), 2 * 81);
  EXPECT_LT(brightCount(-128.0), 81 / 2);
}

}  // namespace
}  // namespace vantor::gpx

namespace vantor::gpx {
namespace {

// Every vector level this build and processor have, against the plain blend.
TEST(RemapTable, TheFastBlendMatchesThePlainOneOnAnyTable) {
  std::vector<platform::SimdLevel> levels;
  for (platform::SimdLevel l : {platform::SimdLevel::Sse2, platform::SimdLevel::Avx2})
    if (platform::AvailableSimdLevel(l) == l) levels.push_back(l);
  for (platform::SimdLevel level : levels)
  // Random source points, including ones far outside (clamped) and exact pixel positions, some
  // of them shaded; widths that leave every remainder of the four-pixel step.
  for (auto [w, h] : {std::pair{37, 23}, {2, 2}, {1, 5}, {5, 1}, {64, 3}, {6, 4}, {7, 3}, {9, 2}}) {
    SCOPED_TRACE(::testing::Message() << w << "x" << h << " level " << static_cast<int>(level));
    GuardedImage src(w, h), fast(w, h), plain(w, h);
    src.FillPattern(13);
    RemapTable table;
    std::uint32_t state = 2463534242u;
    const auto next = [&state] {
      state ^= state << 13, state ^= state >> 17, state ^= state << 5;
      return (state & 0xFFFF) / 65535.0;
    };
    BuildRemapTable(table, w, h, src.view().stride, [&](int x, int, double& sx, double& sy, double& shade) {
      if (x % 5 == 0) return;  // keep some exact positions
      sx = next() * (w + 8) - 4;
      sy = next() * (h + 8) - 4;
      if (x % 3 == 0) shade = next();
    });
    ApplyRemapTableAt(level, table, fast.view(), src.view());
    ApplyRemapTablePlain(table, plain.view(), src.view());
    EXPECT_EQ(fast.Pixels(), plain.Pixels());
    EXPECT_TRUE(fast.GuardsIntact());
    EXPECT_TRUE(plain.GuardsIntact());

    // Rows that move only their middle, rows that move nothing, one moved pixel at either end;
    // the source's unused fourth byte set, which no output keeps.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) src.at(x, y) |= 0xA5000000u;
    BuildRemapTable(table, w, h, src.view().stride, [&](int x, int y, double& sx, double& sy, double& shade) {
      const bool moves = y % 4 == 1 ? x == 0 : y % 4 == 2 ? x == w - 1 : y % 4 == 3 && x > w / 3 && x < w - w / 3;
      if (!moves) return;
      sx = next() * (w + 8) - 4;
      sy = next() * (h + 8) - 4;
      if (x % 3 == 0) shade = next();
    });
    ApplyRemapTableAt(level, table, fast.view(), src.view());
    ApplyRemapTablePlain(table, plain.view(), src.view());
    EXPECT_EQ(fast.Pixels(), plain.Pixels()) << "identity borders";
    EXPECT_TRUE(fast.GuardsIntact());
  }
}

}  // namespace
}  // namespace vantor::gpx

namespace vantor::gpx {
namespace {

TEST(RemapCache, TablesComeBackTheSameAfterOtherParametersAndSizesPushedThemOut) {
  GuardedImage src(40, 40), small(13, 9), first(40, 40), again(40, 40);
  src.FillPattern(17);
  small.FillPattern(18);
  std::int32_t status = 0;
  GPX_TwirlEx(first.view(), src.view(), -5, 5, status);
  // More distinct tables than the cache holds, at two sizes and through every geometric effect.
  for (int p = -40; p <= 40; ++p) {
    GuardedImage out(40, 40), outSmall(13, 9);
    GPX_TwirlEx(out.view(), src.view(), -p, p, status);
    GPX_CircularWavesEx(outSmall.view(), small.view(), static_cast<std::int16_t>(4 * p),
                        static_cast<std::int16_t>(p), status);
    GPX_FishEyeEx(out.view(), src.view(), p * 3.0, status);
    GPX_TwirlEx(outSmall.view(), small.view(), -p, p, status);  // same twist, other size
    ASSERT_TRUE(outSmall.GuardsIntact()) << p;
  }
  GPX_TwirlEx(again.view(), src.view(), -5, 5, status);
  EXPECT_EQ(again.Pixels(), first.Pixels());
}

}  // namespace
}  // namespace vantor::gpx
