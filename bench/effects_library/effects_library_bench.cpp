// bench_effects_library: every effect on a 170 x 170 disc of the test picture, ours against the
// nearest OpenCV formulation (one thread) and against ours held at SSE2, then a table of the times
// and their ratios.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

#include "effects/library/effect_library.h"
#include "effects/library/vector_level.h"
#include "effects/effect_table.h"
#include "opencv_formulations.h"
#include "test_picture.h"

// Counts every allocation of the process, so each run can show the library's allocations per call
// (after the first, which may grow its storage): the figure should be 0.
static std::size_t allocations = 0;
void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

constexpr int kSize = 170;

using vantor::effects::EffectEntry;

const EffectEntry& Effect(int number) { return *vantor::effects::FindEffect(number); }

// The parameter each effect is timed at: the top of its swing (fixed effects ignore it).
int TimedParameter(int number) {
  const EffectEntry& e = Effect(number);
  return e.swing ? e.swing->upper : 0;
}

std::string BenchmarkName(int number) { return std::to_string(number) + " " + std::string(Effect(number).meaning); }

std::vector<std::uint32_t>& Picture() {
  static std::vector<std::uint32_t> picture = vantor::tools::DrawTestPicture(kSize, kSize);
  return picture;
}

// level: the library's vector level for the run (the processor's best unless held lower).
void Ours(benchmark::State& state, int number, bool sweep,
          vantor::platform::SimdLevel level = vantor::platform::BestSimdLevel()) {
  vantor::gpx::HoldLibraryVectorLevel(level);
  std::vector<std::uint32_t> out(Picture().size());
  const vantor::gpx::GpxImage src{Picture().data(), kSize, kSize, kSize},
      dst{out.data(), kSize, kSize, kSize};
  const EffectEntry& effect = Effect(number);
  const int low = effect.swing ? effect.swing->lower : 0, high = TimedParameter(number);
  int p = high, direction = -1;
  std::int32_t status = 0;
  effect.call(dst, src, static_cast<std::int16_t>(p), 1, status);  // lets the library size its storage
  const std::size_t before = allocations;
  for (auto _ : state) {
    if (sweep) {  // the animation's swing, one step per frame
      p += direction;
      if (p <= low || p >= high) direction = -direction;
    }
    effect.call(dst, src, static_cast<std::int16_t>(p), 1, status);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.counters["allocs/call"] =
      benchmark::Counter(static_cast<double>(allocations - before), benchmark::Counter::kAvgIterations);
  vantor::gpx::HoldLibraryVectorLevel(vantor::platform::BestSimdLevel());
}

// A geometric effect whose table is never in the cache (a new twist every call), at side x side:
// the cost of building a coordinate table, which the cache saves on every later frame.
void SwirlTableBuild(benchmark::State& state) {
  const int side = static_cast<int>(state.range(0));
  std::vector<std::uint32_t> in = vantor::tools::DrawTestPicture(side, side), out(in.size());
  const vantor::gpx::GpxImage src{in.data(), side, side, side}, dst{out.data(), side, side, side};
  std::int32_t status = 0;
  double twist = 1.0;
  for (auto _ : state) {
    twist += 1.0 / 1024;
    vantor::gpx::GPX_TwirlEx(dst, src, -twist, twist, status);
    benchmark::DoNotOptimize(out.data());
  }
}

void OpenCv(benchmark::State& state, int number) {
  cv::Mat src(kSize, kSize, CV_8UC4, Picture().data()), dst;
  vantor::bench::OpenCvEffects effects;
  effects.Prepare(number, TimedParameter(number), kSize);
  for (auto _ : state) {
    effects.Run(src, dst);
    benchmark::DoNotOptimize(dst.data);
    benchmark::ClobberMemory();
  }
}

// Keeps each run's time per iteration, for the ratio table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatios() const {
    std::printf("\n%-20s %12s %12s %8s %12s %10s\n", "effect (170x170)", "ours us", "OpenCV us", "ratio", "SSE2 us",
                "SSE2/ours");
    for (int number = 1; number <= 16; ++number) {
      const std::string name = BenchmarkName(number);
      const double ours = Time("ours/" + name), theirs = Time("opencv/" + name), sse2 = Time("ours-sse2/" + name);
      if (ours <= 0 || theirs <= 0) continue;
      std::printf("%-20s %12.2f %12.2f %7.2fx", name.c_str(), ours, theirs, ours / theirs);
      if (sse2 > 0) std::printf(" %12.2f %9.2fx", sse2, sse2 / ours);
      std::printf("\n");
    }
  }

 private:
  // With --benchmark_repetitions the median stands for the run; 0 when the run is missing.
  double Time(const std::string& name) const {
    auto found = times_.find(name + "_median");
    if (found == times_.end()) found = times_.find(name);
    return found == times_.end() ? 0.0 : found->second;
  }
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  cv::setNumThreads(0);  // single-threaded, like the library
  for (int number = 1; number <= 16; ++number) {
    const std::string name = BenchmarkName(number);
    benchmark::RegisterBenchmark(("ours/" + name).c_str(), [number](benchmark::State& s) {
      Ours(s, number, false);
    })->Unit(benchmark::kMicrosecond);
    // The library held at SSE2, the level every x86-64 processor has: what AVX2 gains.
    benchmark::RegisterBenchmark(("ours-sse2/" + name).c_str(), [number](benchmark::State& s) {
      Ours(s, number, false, vantor::platform::SimdLevel::Sse2);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("opencv/" + name).c_str(), [number](benchmark::State& s) {
      OpenCv(s, number);
    })->Unit(benchmark::kMicrosecond);
    if (Effect(number).swing)
      benchmark::RegisterBenchmark(("ours-swinging/" + name).c_str(), [number](benchmark::State& s) {
        Ours(s, number, true);
      })->Unit(benchmark::kMicrosecond);
  }
  benchmark::RegisterBenchmark("ours-table-build/2 swirl", SwirlTableBuild)
      ->Arg(170)
      ->Arg(255)
      ->Arg(340)
      ->Unit(benchmark::kMicrosecond);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  std::printf("(allocations counted in the whole run: %zu, so the counter is live)\n", allocations);
  benchmark::Shutdown();
  return 0;
}
