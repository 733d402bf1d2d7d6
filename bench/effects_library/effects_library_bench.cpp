// bench_effects_library: every effect on a 170 x 170 disc of the test picture, ours against the
// nearest OpenCV formulation (one thread), then a table of both times and their ratio.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <opencv2/core.hpp>
#include <string>
#include <vector>

#include "effects/library/effect_library.h"
#include "effects/library/effect_table.h"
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

// The parameter each effect is timed at: the top of its swing (fixed effects ignore it).
int TimedParameter(int number) { return vantor::gpx::FindEffect(number)->high; }

std::vector<std::uint32_t>& Picture() {
  static std::vector<std::uint32_t> picture = vantor::tools::DrawTestPicture(kSize, kSize);
  return picture;
}

void Ours(benchmark::State& state, int number, bool sweep) {
  std::vector<std::uint32_t> out(Picture().size());
  const vantor::gpx::GpxImage src{Picture().data(), kSize, kSize, kSize},
      dst{out.data(), kSize, kSize, kSize};
  const vantor::gpx::EffectInfo* info = vantor::gpx::FindEffect(number);
  int p = TimedParameter(number), direction = -1;
  std::int32_t status = 0;
  vantor::gpx::RunEffect(number, dst, src, p, 1, status);  // lets the library size its storage
  const std::size_t before = allocations;
  for (auto _ : state) {
    if (sweep) {  // the animation's swing, one step per frame
      p += direction;
      if (p <= info->low || p >= info->high) direction = -direction;
    }
    vantor::gpx::RunEffect(number, dst, src, p, 1, status);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  state.counters["allocs/call"] =
      benchmark::Counter(static_cast<double>(allocations - before), benchmark::Counter::kAvgIterations);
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
    std::printf("\n%-20s %12s %12s %8s\n", "effect (170x170)", "ours us", "OpenCV us", "ratio");
    for (int number = 1; number <= 16; ++number) {
      const std::string name = std::to_string(number) + " " + vantor::gpx::FindEffect(number)->name;
      // With --benchmark_repetitions the medians are used.
      auto ours = times_.find("ours/" + name + "_median"), theirs = times_.find("opencv/" + name + "_median");
      if (ours == times_.end()) ours = times_.find("ours/" + name);
      if (theirs == times_.end()) theirs = times_.find("opencv/" + name);
      if (ours == times_.end() || theirs == times_.end()) continue;
      std::printf("%-20s %12.2f %12.2f %7.2fx\n", name.c_str(), ours->second, theirs->second,
                  ours->second / theirs->second);
    }
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  cv::setNumThreads(0);  // single-threaded, like the library
  for (int number = 1; number <= 16; ++number) {
    const std::string name = std::to_string(number) + " " + vantor::gpx::FindEffect(number)->name;
    benchmark::RegisterBenchmark(("ours/" + name).c_str(), [number](benchmark::State& s) {
      Ours(s, number, false);
    })->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("opencv/" + name).c_str(), [number](benchmark::State& s) {
      OpenCv(s, number);
    })->Unit(benchmark::kMicrosecond);
    if (vantor::gpx::FindEffect(number)->moves)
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
