// Converting pictures with an embedded profile to sRGB: patches of Display P3 and Adobe RGB
// against Pillow's colour-managed values (make_colour_fixtures.py prints them), and the pictures
// whose pixels must stay exactly as decoded.
#include "pictures/colour_profile.h"

#include <gtest/gtest.h>
#include <lcms2.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vantor::pictures {
namespace {

using Bytes = std::vector<std::uint8_t>;

// An unreadable file comes back as an empty vector rather than an error, and an empty profile is
// itself one of the cases here, so both tests that loop over profiles check for emptiness before
// they convert.
Bytes Fixture(const std::string& name) {
  std::ifstream in(std::string(VANTOR_COLOUR_FIXTURES_DIR) + "/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Takes ownership: the profile is closed here, so callers pass a handle they will not use again.
// The first save, with no buffer, only reports the size that the second one needs.
Bytes Saved(cmsHPROFILE profile) {
  cmsUInt32Number size = 0;
  cmsSaveProfileToMem(profile, nullptr, &size);
  Bytes bytes(size);
  cmsSaveProfileToMem(profile, bytes.data(), &size);
  cmsCloseProfile(profile);
  return bytes;
}


gfx::Pixel Rgb(int r, int g, int b) {
  return gfx::MakePixel(static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b));
}

TEST(ColourProfile, PatchesBecomeTheSrgbValuesOfTheirProfile) {
  // {stored R, G, B} -> {sRGB R, G, B} as Pillow's ImageCms converts them (perceptual intent).
  const struct {
    const char* profile;
    int in[3], out[3];
  } cases[] = {
      {"display_p3.icc", {0, 0, 0}, {0, 0, 0}},          {"display_p3.icc", {255, 255, 255}, {255, 255, 255}},
      {"display_p3.icc", {128, 128, 128}, {128, 128, 128}}, {"display_p3.icc", {200, 60, 40}, {217, 42, 23}},
      {"display_p3.icc", {40, 170, 90}, {0, 173, 80}},   {"display_p3.icc", {30, 60, 200}, {17, 61, 208}},
      {"display_p3.icc", {250, 230, 20}, {254, 229, 0}}, {"display_p3.icc", {10, 5, 3}, {11, 5, 3}},
      {"adobe_rgb.icc", {0, 0, 0}, {0, 0, 0}},           {"adobe_rgb.icc", {255, 255, 255}, {255, 255, 255}},
      {"adobe_rgb.icc", {128, 128, 128}, {129, 129, 129}}, {"adobe_rgb.icc", {200, 60, 40}, {231, 57, 34}},
      {"adobe_rgb.icc", {40, 170, 90}, {0, 172, 84}},    {"adobe_rgb.icc", {30, 60, 200}, {0, 57, 205}},
      {"adobe_rgb.icc", {250, 230, 20}, {255, 231, 0}},  {"adobe_rgb.icc", {10, 5, 3}, {3, 1, 0}},
      // sRGB's primaries on a 2.2 gamma: near sRGB, but the dark levels differ.
      {"gamma_2_2.icc", {128, 128, 128}, {129, 129, 129}}, {"gamma_2_2.icc", {250, 230, 20}, {250, 231, 12}},
      {"gamma_2_2.icc", {10, 5, 3}, {3, 1, 0}},
  };
  for (const auto& c : cases) {
    gfx::Surface pixels(1, 1, Rgb(c.in[0], c.in[1], c.in[2]));
    const Bytes profile = Fixture(c.profile);
    ASSERT_FALSE(profile.empty()) << c.profile;
    // True means that a conversion ran, not that a value changed: black stays {0, 0, 0} under
    // display_p3.icc and must still give true.
    EXPECT_TRUE(ConvertToSrgb(pixels, profile)) << c.profile;
    const gfx::Pixel got = pixels.at(0, 0);
    const int want[3] = {c.out[0], c.out[1], c.out[2]};
    const int have[3] = {gfx::Red(got), gfx::Green(got), gfx::Blue(got)};
    for (int i = 0; i < 3; ++i)
      EXPECT_LE(std::abs(have[i] - want[i]), 1)
          << c.profile << " (" << c.in[0] << ", " << c.in[1] << ", " << c.in[2] << ") channel " << i << " gave "
          << have[i] << ", not " << want[i];
    EXPECT_EQ(got >> 24, 0u) << "the unused byte stays as it was";
  }
}

// Every level of every channel, and colours mixed from them.
gfx::Surface Levels() {
  // Rows 0 to 2 hold one channel each, row 3 the greys and rows 4 to 6 mixtures, with x as the
  // level. Nothing here is random, so a second call gives an equal picture to compare with.
  gfx::Surface s(256, 7);
  for (int x = 0; x < 256; ++x) {
    s.row(0)[x] = Rgb(x, 0, 0);
    s.row(1)[x] = Rgb(0, x, 0);
    s.row(2)[x] = Rgb(0, 0, x);
    s.row(3)[x] = Rgb(x, x, x);
    // The product wraps modulo 2^32, as unsigned arithmetic allows, and the mask keeps the top
    // byte zero. The multiplier is odd, so no colour repeats within a row. At x = 0, y = 4 the
    // pixel is 4 * 40503 = 0x0278DC.
    for (int y = 4; y < 7; ++y) s.row(y)[x] = static_cast<gfx::Pixel>((x * 2654435761u + y * 40503u) & 0xFFFFFFu);
  }
  return s;
}

bool Same(const gfx::Surface& a, const gfx::Surface& b) {
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x)
      if (a.at(x, y) != b.at(x, y)) return false;
  return true;
}

// sRGB as a table-based profile (as some programs embed it): no colorants or curves to compare,
// only its name; a conversion through its tables would move a level here and there.
Bytes TableSrgb() {
  cmsHPROFILE srgb = cmsCreate_sRGBProfile();
  cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
  cmsHTRANSFORM toLab = cmsCreateTransform(srgb, TYPE_RGB_16, lab, TYPE_Lab_16, INTENT_PERCEPTUAL, 0);
  cmsHTRANSFORM fromLab = cmsCreateTransform(lab, TYPE_Lab_16, srgb, TYPE_RGB_16, INTENT_PERCEPTUAL, 0);
  const auto table = [](cmsHTRANSFORM transform) {
    cmsPipeline* pipeline = cmsPipelineAlloc(nullptr, 3, 3);
    cmsStage* grid = cmsStageAllocCLut16bit(nullptr, 17, 3, 3, nullptr);
    // The sampler calls the lambda for each grid node with that node's input colour. lcms takes a
    // plain function pointer, so the lambda captures nothing and the transform arrives through
    // cargo. A return of 0 would stop the sampling.
    cmsStageSampleCLut16bit(
        grid,
        [](const cmsUInt16Number in[], cmsUInt16Number out[], void* cargo) -> cmsInt32Number {
          cmsDoTransform(static_cast<cmsHTRANSFORM>(cargo), in, out, 1);
          return 1;
        },
        transform, 0);
    // The pipeline now owns the stage, so freeing the pipeline later frees the grid as well.
    cmsPipelineInsertStage(pipeline, cmsAT_END, grid);
    return pipeline;
  };
  cmsPipeline* forward = table(toLab);
  cmsPipeline* backward = table(fromLab);
  cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
  cmsSetProfileVersion(profile, 2.1);  // lcms writes tables of a CLUT alone only as version 2 types
  cmsSetDeviceClass(profile, cmsSigDisplayClass);
  cmsSetColorSpace(profile, cmsSigRgbData);
  cmsSetPCS(profile, cmsSigLabData);
  cmsMLU* name = cmsMLUalloc(nullptr, 1);
  cmsMLUsetASCII(name, "en", "US", "sRGB IEC61966-2.1 (tables)");
  cmsWriteTag(profile, cmsSigProfileDescriptionTag, name);
  cmsWriteTag(profile, cmsSigMediaWhitePointTag, cmsD50_XYZ());
  cmsWriteTag(profile, cmsSigAToB0Tag, forward);
  cmsWriteTag(profile, cmsSigBToA0Tag, backward);
  // cmsWriteTag stores its own copies, so the name and the pipelines can be freed before the
  // profile is saved. The transforms were last needed while the grids were sampled.
  cmsMLUfree(name);
  cmsPipelineFree(forward);
  cmsPipelineFree(backward);
  cmsDeleteTransform(toLab);
  cmsDeleteTransform(fromLab);
  cmsCloseProfile(lab);
  cmsCloseProfile(srgb);
  return Saved(profile);
}

Bytes Truncated(Bytes b, std::size_t size) {
  b.resize(size);
  return b;
}

// A tag's place moved beyond the profile's end, its declared size whole.
Bytes TagBeyondEnd(Bytes b, std::size_t tag) {
  // After the 128-byte header and the 4-byte tag count come 12-byte entries of signature, offset
  // and size, so the last 4 skips the signature. For tag 6 that is 128 + 4 + 72 + 4 = 208. Only
  // the two high bytes of the big-endian offset are replaced.
  const std::size_t at = 128 + 4 + 12 * tag + 4;
  b[at] = 0x00;
  b[at + 1] = 0x10;  // 1 MB on
  return b;
}

Bytes Garbage(std::size_t size) {
  Bytes b(size);
  for (std::size_t i = 0; i < size; ++i) b[i] = static_cast<std::uint8_t>(i * 7 + 3);
  // The first four bytes are the profile's size field, big-endian. It is made to match the real
  // length, so that a wrong size is not what gives the bytes away. With the two high bytes zero
  // this holds for sizes below 65536.
  b[0] = b[1] = 0;
  b[2] = static_cast<std::uint8_t>(size >> 8);
  b[3] = static_cast<std::uint8_t>(size);
  return b;
}

TEST(ColourProfile, PixelsStayExactlyAsDecodedWithoutAProfileWithAnSrgbOneOrADamagedOne) {
  const Bytes p3 = Fixture("display_p3.icc");
  const cmsCIExyY d65 = {0.3127, 0.3290, 1.0};
  cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
  const Bytes grey = Saved(cmsCreateGrayProfile(&d65, gamma));
  cmsFreeToneCurve(gamma);
  const struct {
    const char* what;
    Bytes profile;
  } cases[] = {
      {"no profile", {}},
      {"sRGB as most programs embed it", Saved(cmsCreate_sRGBProfile())},
      {"sRGB's colorants and curves under another name", Fixture("camera_srgb.icc")},
      {"sRGB with its curves in tables", Fixture("srgb_tables.icc")},
      {"sRGB in tables, by its name", TableSrgb()},
      {"cut short", Truncated(p3, p3.size() / 2)},
      {"a header alone", Truncated(p3, 128)},
      {"a curve's place beyond the end", TagBeyondEnd(p3, 6)},
      {"no profile's bytes", Garbage(p3.size())},
      {"a grey profile", grey},
  };
  for (const auto& c : cases) {
    // A missing fixture would be empty and give false just as "no profile" does, passing for the
    // wrong reason; this check stops that.
    ASSERT_EQ(c.profile.empty(), std::string(c.what) == "no profile") << c.what;
    gfx::Surface pixels = Levels();
    // False covers both a profile that needs no conversion and one that cannot be used. The
    // comparison after it catches a picture that was partly converted before the refusal.
    EXPECT_FALSE(ConvertToSrgb(pixels, c.profile)) << c.what;
    EXPECT_TRUE(Same(pixels, Levels())) << c.what;
  }
}

TEST(ColourProfile, EveryRowOfAWrappedSurfaceIsConvertedAndNothingBesideIt) {
  // Tall enough for several bands, in memory wider than the surface.
  constexpr int kWidth = 5, kHeight = 37, kStride = 9;
  const gfx::Pixel stored = Rgb(200, 60, 40), outside = Rgb(1, 2, 3);
  std::vector<gfx::Pixel> memory(static_cast<std::size_t>(kStride) * kHeight, outside);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) memory[static_cast<std::size_t>(y) * kStride + x] = stored;
  gfx::Surface pixels = gfx::Surface::Wrap(memory.data(), kWidth, kHeight, kStride);
  gfx::Surface one(1, 1, stored);
  // A lone pixel gives the reference, so this test is about coverage, not colour values. The
  // stored (200, 60, 40) becomes about (231, 57, 34) under this profile, so a skipped row would
  // differ.
  ASSERT_TRUE(ConvertToSrgb(one, Fixture("adobe_rgb.icc")));
  ASSERT_TRUE(ConvertToSrgb(pixels, Fixture("adobe_rgb.icc")));
  // The results are read from the wrapped memory itself, and x runs over the stride, not the
  // width: index 1 * 9 + 5 = 14 lies beside row 1 and must still hold the outside colour.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kStride; ++x)
      ASSERT_EQ(memory[static_cast<std::size_t>(y) * kStride + x], x < kWidth ? one.at(0, 0) : outside)
          << x << ", " << y;
}

}  // namespace
}  // namespace vantor::pictures
