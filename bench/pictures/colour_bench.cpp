// Converting a 3840 x 2160 screen's worth of Display P3 pixels to sRGB (what a fitted photo with
// that profile costs on top of its decode at 4K), against a plain copy of the same pixels.
#include <benchmark/benchmark.h>
#include <lcms2.h>

#include <cstring>
#include <vector>

#include "pictures/colour_profile.h"
#include "noise_picture.h"

namespace {

using vantor::gfx::Surface;

std::vector<std::uint8_t> DisplayP3() {
  const cmsCIExyY white = {0.3127, 0.3290, 1.0};
  const cmsCIExyYTRIPLE primaries = {{0.680, 0.320, 1.0}, {0.265, 0.690, 1.0}, {0.150, 0.060, 1.0}};
  const cmsFloat64Number srgb[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
  cmsToneCurve* curve = cmsBuildParametricToneCurve(nullptr, 4, srgb);
  cmsToneCurve* curves[3] = {curve, curve, curve};
  cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
  cmsUInt32Number size = 0;
  cmsSaveProfileToMem(profile, nullptr, &size);
  std::vector<std::uint8_t> bytes(size);
  cmsSaveProfileToMem(profile, bytes.data(), &size);
  cmsCloseProfile(profile);
  cmsFreeToneCurve(curve);
  return bytes;
}

void BM_Copy4k(benchmark::State& state) {
  const Surface src = vantor::bench::NoisePicture(3840, 2160);
  Surface dst(3840, 2160);
  for (auto _ : state) {
    for (int y = 0; y < 2160; ++y) std::memcpy(dst.row(y), src.row(y), 3840 * 4);
    benchmark::DoNotOptimize(dst.row(0));
  }
}
BENCHMARK(BM_Copy4k)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DisplayP3ToSrgb4k(benchmark::State& state) {
  const std::vector<std::uint8_t> profile = DisplayP3();
  Surface pixels = vantor::bench::NoisePicture(3840, 2160);
  for (auto _ : state) benchmark::DoNotOptimize(vantor::pictures::ConvertToSrgb(pixels, profile));
}
BENCHMARK(BM_DisplayP3ToSrgb4k)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
