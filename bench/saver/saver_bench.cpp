// Wipe frames at 3840 x 2160: every frame of a whole wipe of each kind is timed on its own, and
// the median, 90th percentile and slowest are printed beside a full-screen memcpy timed in the
// same run (the goal: the median frame costs no more than one such copy). Also the composition
// of a 6000 x 4000 picture, fitted and at actual size, which the show does ahead of each change.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "saver/picture_composition.h"
#include "saver/wipe_transition.h"

namespace {

using vantor::gfx::Surface;
using namespace vantor::saver;
namespace units = vantor::units;

constexpr int kW = 3840, kH = 2160;

Surface Noise(int w, int h, std::uint32_t seed) {
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      seed = seed * 1664525u + 1013904223u;
      s.at(x, y) = seed >> 8;
    }
  return s;
}

double MedianOf(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

double MemcpyMicros(const Surface& from, Surface& to) {
  std::vector<double> times;
  const std::size_t bytes = static_cast<std::size_t>(kW) * kH * 4;
  for (int i = 0; i < 15; ++i) {
    const auto t0 = std::chrono::steady_clock::now();
    std::memcpy(to.row(0), from.row(0), bytes);
    benchmark::DoNotOptimize(to.row(0));
    times.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
  }
  return MedianOf(times);
}

void BM_FullScreenMemcpy(benchmark::State& state) {
  const Surface from = Noise(kW, kH, 1);
  Surface to(kW, kH);
  for (auto _ : state) {
    std::memcpy(to.row(0), from.row(0), static_cast<std::size_t>(kW) * kH * 4);
    benchmark::DoNotOptimize(to.row(0));
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kW) * kH * 4);
}
BENCHMARK(BM_FullScreenMemcpy)->Unit(benchmark::kMillisecond);

// One whole wipe per iteration; each frame timed separately. Counters in microseconds.
void BM_WipeFrames(benchmark::State& state) {
  const auto kind = static_cast<std::int16_t>(state.range(0));
  const Surface source = Noise(kW, kH, 2);
  Surface target = Noise(kW, kH, 3);
  std::vector<double> frameTimes;
  std::vector<vantor::gfx::Rect> changed;
  double area = 0;
  for (auto _ : state) {
    frameTimes.clear();
    area = 0;
    WipeTransition wipe(kW, kH, kind);
    for (;;) {
      changed.clear();
      const auto t0 = std::chrono::steady_clock::now();
      const bool drew = wipe.DrawFrame(target, source, changed);
      const auto t1 = std::chrono::steady_clock::now();
      if (!drew) break;
      frameTimes.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
      for (const auto& r : changed) area += static_cast<double>(r.width()) * r.height();
    }
  }
  Surface scratch(kW, kH);
  const double copy = MemcpyMicros(source, scratch);
  std::vector<double> sorted = frameTimes;
  std::sort(sorted.begin(), sorted.end());
  const double median = MedianOf(frameTimes);
  state.counters["frames"] = static_cast<double>(frameTimes.size());
  state.counters["median_us"] = median;
  state.counters["p90_us"] = sorted.empty() ? 0 : sorted[sorted.size() * 9 / 10];
  state.counters["max_us"] = sorted.empty() ? 0 : sorted.back();
  state.counters["memcpy_us"] = copy;
  state.counters["median/memcpy"] = copy > 0 ? median / copy : 0;
  state.counters["area/frame"] = frameTimes.empty() ? 0 : area / frameTimes.size() / (double(kW) * kH);
}
BENCHMARK(BM_WipeFrames)->Arg(1)->Arg(2)->Arg(3)->ArgName("kind")->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ComposeLargePicture(benchmark::State& state) {
  const Surface picture = Noise(6000, 4000, 4);
  Surface base(kW, kH);
  const units::TwipsScale scale = units::TwipsScale::ForDpi(96, 96);
  const Placement p = PlacePicture({scale.TwipsX(6000), scale.TwipsY(4000)}, {scale.TwipsX(kW), scale.TwipsY(kH)},
                                   scale, static_cast<std::int16_t>(state.range(0)));
  for (auto _ : state) {
    ComposePicture(base, picture, p, 0x00FF0000);
    benchmark::DoNotOptimize(base.row(0));
  }
}
BENCHMARK(BM_ComposeLargePicture)->Arg(0)->Arg(1)->ArgName("fitted")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
