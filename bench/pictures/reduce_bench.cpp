// Area averaging of a 6000 x 4000 picture to 3840 x 2560 (fitted on a 3840 x 2160 screen) and
// a 16384-wide band to 2160 wide, against copying the source once, the floor any reduction pays.
#include <benchmark/benchmark.h>

#include <cstring>

#include "gfx/area_reducer.h"
#include "noise_picture.h"

namespace {

using vantor::gfx::Surface;

void BM_CopySource(benchmark::State& state) {
  const Surface src = vantor::bench::NoisePicture(6000, 4000);
  Surface dst(6000, 4000);
  for (auto _ : state) {
    for (int y = 0; y < 4000; ++y) std::memcpy(dst.row(y), src.row(y), 6000 * 4);
    benchmark::DoNotOptimize(dst.row(0));
  }
}
BENCHMARK(BM_CopySource)->Unit(benchmark::kMillisecond);

void BM_Reduce24MegapixelsTo4k(benchmark::State& state) {
  const Surface src = vantor::bench::NoisePicture(6000, 4000);
  for (auto _ : state) benchmark::DoNotOptimize(vantor::gfx::ReduceByAreaAveraging(src, 3840, 2560));
}
BENCHMARK(BM_Reduce24MegapixelsTo4k)->Unit(benchmark::kMillisecond);

void BM_Reduce16384BandTo2160(benchmark::State& state) {
  const Surface src = vantor::bench::NoisePicture(16384, 1024);  // a sixteenth of a 16384 x 16384 picture
  for (auto _ : state) benchmark::DoNotOptimize(vantor::gfx::ReduceByAreaAveraging(src, 2160, 135));
}
BENCHMARK(BM_Reduce16384BandTo2160)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
