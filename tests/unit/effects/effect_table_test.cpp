// Pins every row of the effect table to the library call the saver must make: what the animation
// calls (CallEffect) against the library entry called here with the literal arguments, over
// several parameter values and all three disc numbers; and each moving parameter's bounds.
#include "effects/effect_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "effects/effect_params.h"
#include "effects/library/effect_library.h"

namespace vantor::effects {
namespace {

using gpx::GpxImage;

// A picture with detail in every direction, so that each argument shows in the output.
gfx::Surface DetailedPicture(int w, int h) {
  gfx::Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      s.at(x, y) = gfx::MakePixel(static_cast<std::uint8_t>(x * 7 + y), static_cast<std::uint8_t>(y * 11 + (x / 5) * 29),
                                  static_cast<std::uint8_t>((x * y) >> 2));
  return s;
}

using DirectCall = std::function<void(GpxImage dst, GpxImage src, int p, int disc)>;

struct LibraryCall {
  int effect;
  DirectCall call;
  std::vector<int> p;  // values to try; the fixed effects must ignore them
};

std::int32_t status = 0;

const std::vector<LibraryCall>& LibraryCalls() {
  static const std::vector<LibraryCall> calls = {
      {1, [](GpxImage d, GpxImage s, int p, int disc) { gpx::GPX_Metallic(d, s, 4, p, disc, status); }, {0, 100, 255}},
      {2, [](GpxImage d, GpxImage s, int p, int) { gpx::GPX_TwirlEx(d, s, -p, p, status); }, {-15, -4, 9, 15}},
      {3, [](GpxImage d, GpxImage s, int, int) { gpx::GPX_Emboss(d, s, 2.55f, status); }, {0, 20, 37}},
      {4, [](GpxImage d, GpxImage s, int, int) { gpx::GPX_FindEdges(d, s, 5, 2, status); }, {0, 20, 37}},
      {5, [](GpxImage d, GpxImage s, int, int) { gpx::GPX_Sepia(d, s, status); }, {0, 20, 37}},
      // int32 0 then single 3.5: the bytes of the double 128.
      {6, [](GpxImage d, GpxImage s, int, int) { gpx::GPX_FishEyeEx(d, s, 128.0, status); }, {0, 20, 37}},
      {7, [](GpxImage d, GpxImage s, int, int) { gpx::GPX_Mosaic(d, s, 10, status); }, {0, 20, 37}},
      {8, [](GpxImage d, GpxImage s, int p, int) { gpx::GPX_Fragment(d, s, p, status); }, {0, 17, 50}},
      {9, [](GpxImage d, GpxImage s, int p, int) { gpx::GPX_Invert(d, s, p, status); }, {0, 90, 255}},
      {10, [](GpxImage d, GpxImage s, int, int) { gpx::GPX_Neon(d, s, 5, 2, status); }, {0, 20, 37}},
      // int32 0 then single -3.5: the bytes of the double -128.
      {11, [](GpxImage d, GpxImage s, int, int) { gpx::GPX_FishEyeEx(d, s, -128.0, status); }, {0, 20, 37}},
      {12, [](GpxImage d, GpxImage s, int p, int) { gpx::GPX_Brightness(d, s, p, status); }, {-100, -30, 55, 100}},
      {13, [](GpxImage d, GpxImage s, int p, int) { gpx::GPX_Hue(d, s, p, status); }, {0, 120, 350}},
      {14, [](GpxImage d, GpxImage s, int p, int) { gpx::GPX_ColorRandomize(d, s, p, status); }, {40, 255}},
      {15,
       [](GpxImage d, GpxImage s, int p, int) {
         gpx::GPX_CircularWavesEx(d, s, static_cast<std::int16_t>(4 * p), static_cast<std::int16_t>(p), status);
       },
       {0, 3, 20}},
      {16, [](GpxImage d, GpxImage s, int p, int) { gpx::GPX_GrayScale(d, s, p, status); }, {-100, 0, 60, 100}},
  };
  return calls;
}

TEST(EffectTable, EachEffectMakesItsLibraryCallWithItsArguments) {
  ASSERT_EQ(LibraryCalls().size(), 16u);
  gfx::Surface src = DetailedPicture(40, 40);
  for (const LibraryCall& c : LibraryCalls()) {
    if (c.effect == kNoise) continue;  // random: compared by its spread below
    for (int p : c.p)
      for (int disc = 1; disc <= 3; ++disc) {
        SCOPED_TRACE(::testing::Message() << "effect " << c.effect << " p " << p << " disc " << disc);
        gfx::Surface viaTable(40, 40), direct(40, 40);
        ASSERT_TRUE(CallEffect(c.effect, GpxImageOf(viaTable), GpxImageOf(src), static_cast<std::int16_t>(p), disc));
        c.call(GpxImageOf(direct), GpxImageOf(src), p, disc);
        int differing = 0;
        for (int y = 0; y < 40; ++y)
          for (int x = 0; x < 40; ++x) differing += viaTable.at(x, y) != direct.at(x, y);
        EXPECT_EQ(differing, 0);
      }
  }
}

// An effect marked per-pixel may be run over any pieces of the picture (the animation filters
// the disc's runs alone): pieces of every length from 1 to 7 give exactly the whole call's pixels.
TEST(EffectTable, EffectsMarkedPerPixelGiveThePixelsOfAWholeCallOverAnyPieces) {
  gfx::Surface src = DetailedPicture(40, 40);
  int marked = 0;
  for (const EffectEntry& entry : Effects()) {
    if (!entry.pixelwise) continue;
    ++marked;
    for (int p : {0, 40, 100, 255})
      for (int disc = 1; disc <= 3; ++disc) {
        SCOPED_TRACE(::testing::Message() << "effect " << entry.number << " p " << p << " disc " << disc);
        gfx::Surface whole(40, 40), pieces(40, 40);
        CallEffect(entry.number, GpxImageOf(whole), GpxImageOf(src), static_cast<std::int16_t>(p), disc);
        for (int y = 0; y < 40; ++y)
          for (int x = 0, length = 1 + y % 7; x < 40; x += length, length = length % 7 + 1) {
            const int n = std::min(length, 40 - x);
            CallEffect(entry.number, {pieces.row(y) + x, n, 1, n}, {src.row(y) + x, n, 1, n},
                       static_cast<std::int16_t>(p), disc);
          }
        int differing = 0;
        for (int y = 0; y < 40; ++y)
          for (int x = 0; x < 40; ++x) differing += whole.at(x, y) != pieces.at(x, y);
        EXPECT_EQ(differing, 0);
      }
  }
  EXPECT_GT(marked, 0);
}

// Noise moves each channel by a fresh random amount, so two calls never agree pixel for pixel;
// on flat grey the extremes of the moves, which 128 x 128 pixels reach for certain, show the
// entry and its strength.
TEST(EffectTable, NoiseMakesItsLibraryCallWithItsArgument) {
  const LibraryCall& noise = LibraryCalls()[kNoise - 1];
  ASSERT_EQ(noise.effect, kNoise);
  gfx::Surface grey(128, 128, gfx::MakePixel(128, 128, 128));
  struct Spread {
    int lowest = 255, highest = -255;
  };
  const auto spreadOf = [](const gfx::Surface& s) {
    Spread out;
    for (int y = 0; y < s.height(); ++y)
      for (int x = 0; x < s.width(); ++x)
        for (int channel : {gfx::Red(s.at(x, y)), gfx::Green(s.at(x, y)), gfx::Blue(s.at(x, y))}) {
          out.lowest = std::min(out.lowest, channel - 128);
          out.highest = std::max(out.highest, channel - 128);
        }
    return out;
  };
  for (int p : noise.p) {
    SCOPED_TRACE(p);
    gfx::Surface viaTable(128, 128), direct(128, 128);
    ASSERT_TRUE(CallEffect(kNoise, GpxImageOf(viaTable), GpxImageOf(grey), static_cast<std::int16_t>(p), 1));
    noise.call(GpxImageOf(direct), GpxImageOf(grey), p, 1);
    const Spread a = spreadOf(viaTable), b = spreadOf(direct);
    EXPECT_EQ(a.lowest, b.lowest);
    EXPECT_EQ(a.highest, b.highest);
  }
}

// The bounds each moving parameter turns back at (the fixed ones stay put: effect_params_test).
TEST(EffectTable, EachMovingParameterTurnsAtItsBounds) {
  struct Bounds {
    int effect;
    int lower, upper;
  };
  const Bounds moving[] = {{1, 0, 255},     {2, -15, 15}, {8, 0, 50},  {9, 0, 255},   {12, -100, 100},
                           {13, 0, 350},    {14, 0, 255}, {15, 0, 20}, {16, -100, 100}};
  for (const Bounds& b : moving) {
    SCOPED_TRACE(b.effect);
    EffectParams params;
    // Disc 0 rises onto the upper bound, disc 1 overshoots it, disc 2 falls below the lower.
    params.EffectParam = {static_cast<std::int16_t>(b.upper - 1), static_cast<std::int16_t>(b.upper),
                          static_cast<std::int16_t>(b.lower)};
    params.EffectParamDir = {0, 0, 1};
    StepEffectParams(params, b.effect);
    EXPECT_EQ(params.EffectParam, (std::array<std::int16_t, 3>{static_cast<std::int16_t>(b.upper),
                                                                static_cast<std::int16_t>(b.upper),
                                                                static_cast<std::int16_t>(b.lower)}));
    EXPECT_EQ(params.EffectParamDir, (std::array<std::int16_t, 3>{0, 1, 0}));
  }
}

}  // namespace
}  // namespace vantor::effects
