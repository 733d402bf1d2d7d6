// The per-pixel colour effects against their one-line definitions, computed here in doubles on
// a handful of telling pixels (black, white, primaries, a mid grey, an odd colour).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "effects/library/effect_library.h"
#include "unit/effects_library/guarded_image.h"

namespace vantor::gpx {
namespace {

using testing::B;
using testing::G;
using testing::GuardedImage;
using testing::R;
using testing::Rgb;

// Runs library colour filters on small pictures and compares the pixels with formulas worked out
// in doubles. Most tests hand ExpectMatches a lambda that fixes the filter's arguments and a
// second one with the formula; it runs the filter once over these samples and checks status,
// channels, top byte and guards. The tolerance says how far the filter's rounding may stray from
// the formula. Noise has no fixed result, so its test checks limits and spread instead, and one
// hue test checks the direction of the turn directly.
const std::uint32_t kSamples[] = {Rgb(0, 0, 0),   Rgb(255, 255, 255), Rgb(255, 0, 0),    Rgb(0, 255, 0),
                                  Rgb(0, 0, 255), Rgb(128, 128, 128), Rgb(200, 120, 40), Rgb(17, 99, 230),
                                  Rgb(3, 254, 77)};  // nine: filters that work four pixels at a time have a
                                                     // tail
constexpr int kSampleCount = sizeof(kSamples) / sizeof(kSamples[0]);

using Entry = std::function<std::int32_t(GpxImage, GpxImage, std::int32_t&)>;
using Reference = std::function<void(double in[3], double out[3])>;

// The weights add up to 256, so a grey keeps its value: 128 in all three channels gives 128.
double Luma(const double c[3]) { return (77 * c[0] + 150 * c[1] + 29 * c[2]) / 256.0; }
// Formulas may leave the byte range, as sepia does when white gives 1.351 * 255 = 344.5 for red;
// the expected value is then the nearest end.
double Clamp(double v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

// Runs entry on a one-row picture of all samples and compares each channel with the reference.
void ExpectMatches(const Entry& entry, const Reference& reference, double tolerance) {
  GuardedImage src(kSampleCount, 1), dst(kSampleCount, 1);
  for (int i = 0; i < kSampleCount; ++i) src.at(i, 0) = kSamples[i];
  // Starts at a value other than 0, so that the 0 checked below must have been written by the
  // filter.
  std::int32_t status = 99;
  EXPECT_EQ(entry(dst.view(), src.view(), status), 0);
  EXPECT_EQ(status, 0);
  for (int i = 0; i < kSampleCount; ++i) {
    double in[3] = {double(R(kSamples[i])), double(G(kSamples[i])), double(B(kSamples[i]))}, want[3];
    reference(in, want);
    const std::uint32_t got = dst.at(i, 0);
    const int channels[3] = {R(got), G(got), B(got)};
    for (int c = 0; c < 3; ++c)
      EXPECT_NEAR(channels[c], Clamp(want[c]), tolerance) << "sample " << i << " channel " << c;
    EXPECT_EQ(got >> 24, 0u) << "the unused byte is written as 0";
  }
  EXPECT_TRUE(dst.GuardsIntact());
}

TEST(ColorFilters, InvertIsAThresholdFromFullNegativeToUntouched) {
  for (int p : {0, 1, 100, 128, 200, 254, 255}) {
    SCOPED_TRACE(p);
    ExpectMatches([p](GpxImage d, GpxImage s, std::int32_t& st) { return GPX_Invert(d, s, p, st); },
                  [p](double in[3], double out[3]) {
                    // At p 0 every channel is inverted. At 255 a channel would need to reach 256,
                    // so nothing is. At 128 the limit is 128.5: 128 stays and 129 would turn.
                    // Whole numbers throughout allow a tolerance of 0.
                    for (int c = 0; c < 3; ++c) out[c] = 255 * in[c] >= 256 * p ? 255 - in[c] : in[c];
                  },
                  0);
  }
}

TEST(ColorFilters, BrightnessMovesPOver125OfTheWayToWhiteOrBlack) {
  for (int p : {-100, -37, -1, 0, 1, 50, 100}) {
    SCOPED_TRACE(p);
    ExpectMatches([p](GpxImage d, GpxImage s, std::int32_t& st) { return GPX_Brightness(d, s, p, st); },
                  [p](double in[3], double out[3]) {
                    // The full setting stops short of the end: at 100 black rises by 100/125 of
                    // 255 to 204, and at -100 white falls to 51.
                    for (int c = 0; c < 3; ++c)
                      out[c] = in[c] + ((p > 0 ? 255 : 0) - in[c]) * std::abs(p) / 125.0;
                  },
                  1.0);
  }
}

TEST(ColorFilters, GreyScaleMovesEachChannelTowardsTheLuminance) {
  for (int p : {-100, -50, 0, 37, 100}) {
    SCOPED_TRACE(p);
    ExpectMatches([p](GpxImage d, GpxImage s, std::int32_t& st) { return GPX_GrayScale(d, s, p, st); },
                  [p](double in[3], double out[3]) {
                    // The neutral setting is -100, not 0: t runs from 0 there to 1 at 100, and p 0
                    // already goes halfway to the luminance.
                    const double t = (p + 100) / 200.0, y = Luma(in);
                    for (int c = 0; c < 3; ++c) out[c] = in[c] + (y - in[c]) * t;
                  },
                  1.01);
  }
}

TEST(ColorFilters, SepiaTintsTheLuminance) {
  ExpectMatches([](GpxImage d, GpxImage s, std::int32_t& st) { return GPX_Sepia(d, s, st); },
                [](double in[3], double out[3]) {
                  // The luminance is rounded before the tint, as a fraction multiplied by 1.351
                  // could otherwise use up the narrow tolerance of 0.51.
                  const double y = std::round(Luma(in));
                  out[0] = 1.351 * y, out[1] = 1.203 * y, out[2] = 0.937 * y;
                },
                0.51);
}

TEST(ColorFilters, HueRotatesAboutTheGreyAxis) {
  // The last three angles lie outside 0 to 359 and must wrap: 360 acts as 0, -90 as 270 and 725 as
  // 5.
  for (int p : {0, 60, 120, 180, 350, 360, -90, 725}) {
    SCOPED_TRACE(p);
    ExpectMatches(
        [p](GpxImage d, GpxImage s, std::int32_t& st) { return GPX_Hue(d, s, p, st); },
        [p](double in[3], double out[3]) {
          const double a = p * 3.14159265358979323846 / 180, c = std::cos(a), s = std::sin(a);
          // In each row the constants add up to 1 and the cosine and sine factors to 0, so greys
          // survive any angle. At 0 degrees the matrix is the identity.
          const double m[3][3] = {
              {0.213 + c * 0.787 - s * 0.213, 0.715 - c * 0.715 - s * 0.715, 0.072 - c * 0.072 + s * 0.928},
              {0.213 - c * 0.213 + s * 0.143, 0.715 + c * 0.285 + s * 0.140, 0.072 - c * 0.072 - s * 0.283},
              {0.213 - c * 0.213 - s * 0.787, 0.715 - c * 0.715 + s * 0.715, 0.072 + c * 0.928 + s * 0.072}};
          for (int r = 0; r < 3; ++r) out[r] = m[r][0] * in[0] + m[r][1] * in[1] + m[r][2] * in[2];
        },
        1.01);
  }
}

TEST(ColorFilters, HueKeepsGreysAndTurnsRedTowardsGreen) {
  GuardedImage src(2, 1), dst(2, 1);
  src.at(0, 0) = Rgb(90, 90, 90);
  src.at(1, 0) = Rgb(255, 0, 0);
  std::int32_t status = 0;
  // By the matrix above, 120 degrees turns pure red into about 113 of green, with red and blue
  // below zero and cut to 0.
  GPX_Hue(dst.view(), src.view(), 120, status);
  EXPECT_EQ(dst.at(0, 0), Rgb(90, 90, 90));
  EXPECT_GT(G(dst.at(1, 0)), R(dst.at(1, 0)));
  EXPECT_GT(G(dst.at(1, 0)), B(dst.at(1, 0)));
}

TEST(ColorFilters, MetallicIsAFoldedCosineOfTheLuminanceInTheDiscsMetal) {
  // The shadow colour is reached at level 0 and the shine colour at level 1; values between are
  // mixed linearly.
  struct Metal {
    int disc;
    double shadow[3], shine[3];
  };
  // The last row expects disc number 0 to get the same metal as disc 1.
  const Metal metals[] = {{1, {18, 20, 26}, {250, 252, 255}},
                          {2, {46, 26, 4}, {255, 238, 160}},
                          {3, {8, 22, 44}, {214, 232, 255}},
                          {0, {18, 20, 26}, {250, 252, 255}}};
  for (const Metal& metal : metals)
    for (int p : {0, 64, 255}) {
      SCOPED_TRACE(::testing::Message() << "disc " << metal.disc << " p " << p);
      ExpectMatches(
          [&](GpxImage d, GpxImage s, std::int32_t& st) { return GPX_Metallic(d, s, 4, p, metal.disc, st); },
          [&](double in[3], double out[3]) {
            const double pi = 3.14159265358979323846, y = std::round(Luma(in));
            // From black to white the cosine runs through two full waves, so at p 0 both ends give
            // the shadow colour and the shine peaks near luminance 64. Raising p shifts the wave:
            // at 255 black is almost at full shine.
            const double level = 0.5 - 0.5 * std::cos(pi * 4 * y / 255 + pi * p / 256);
            for (int c = 0; c < 3; ++c) out[c] = metal.shadow[c] + (metal.shine[c] - metal.shadow[c]) * level;
          },
          0.51);
    }
}

TEST(ColorFilters, NoiseStaysWithinHalfTheStrengthAndFlickers) {
  // Flat 128 leaves room for the strongest noise: moves of -128 to 127 still fit in a byte, so
  // clamping cannot hide an excess.
  GuardedImage src(64, 64, Rgb(128, 128, 128)), first(64, 64), second(64, 64);
  for (int p : {0, 1, 60, 255}) {
    SCOPED_TRACE(p);
    std::int32_t status = 0;
    GPX_ColorRandomize(first.view(), src.view(), p, status);
    GPX_ColorRandomize(second.view(), src.view(), p, status);
    int spread = 0;
    for (int y = 0; y < 64; ++y)
      for (int x = 0; x < 64; ++x)
        for (int c : {R(first.at(x, y)) - 128, G(first.at(x, y)) - 128, B(first.at(x, y)) - 128}) {
          EXPECT_LE(c, p / 2);
          // The lower limit is one further out for odd strengths: 255 allows -128 to 127, while 60
          // allows -30 to 30.
          EXPECT_GE(c, -(p + 1) / 2);
          spread = std::max(spread, std::abs(c));
        }
    if (p == 0) {
      EXPECT_EQ(first.Pixels(), src.Pixels());
    } else {
      // Some of the 12288 channel values must come within one step of the limit, for example 126
      // at strength 255. At p 1 the bound is -1 and asks for nothing.
      EXPECT_GE(spread, p / 2 - 1) << "the noise reaches its strength";
      EXPECT_NE(first.Pixels(), second.Pixels()) << "each call draws new noise";
    }
  }
}

}  // namespace
}  // namespace vantor::gpx
