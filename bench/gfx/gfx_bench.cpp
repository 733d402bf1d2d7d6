// Full-screen (3840 x 2160) SRCCOPY and SRCAND against memcpy of the same bytes in the same run,
// printed as ratios after the table; and a 6000 x 4000 picture stretched to the screen.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "gfx/raster_ops.h"

namespace {

using vantor::gfx::Rop;
using vantor::gfx::Surface;

constexpr int kWidth = 3840, kHeight = 2160;

Surface& Screen() {
  static Surface s(kWidth, kHeight, 0x00336699);
  return s;
}
Surface& Picture() {
  static Surface s(kWidth, kHeight, 0x00FFEEDD);
  return s;
}

void Memcpy(benchmark::State& state) {
  Surface& dst = Screen();
  const Surface& src = Picture();
  const std::size_t bytes = static_cast<std::size_t>(kWidth) * kHeight * sizeof(vantor::gfx::Pixel);
  for (auto _ : state) {
    std::memcpy(dst.row(0), src.row(0), bytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void Blit(benchmark::State& state, Rop rop) {
  Surface& dst = Screen();
  const Surface& src = Picture();
  for (auto _ : state) {
    vantor::gfx::BitBlt(dst, 0, 0, kWidth, kHeight, src, 0, 0, rop);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4LL);
}

void StretchPicture(benchmark::State& state) {
  static Surface picture(6000, 4000, 0x00123456);
  Surface& dst = Screen();
  for (auto _ : state) {
    vantor::gfx::StretchBlt(dst, 0, 0, kWidth, kHeight, picture, 0, 0, 6000, 4000);
    benchmark::ClobberMemory();
  }
}

// What one wipe transition adds on top of its blits: clearing the mask with vertical lines, a
// frame of 30 sweep lines from the centre, and 30 filled circles of growing radius.
void WipeStrokes(benchmark::State& state) {
  static Surface mask(kWidth + 2, kHeight + 2);
  const int kind = static_cast<int>(state.range(0));
  for (auto _ : state) {
    if (kind == 0)
      for (int x = -1; x <= kWidth; ++x) vantor::gfx::DrawLine(mask, x, -1, x, kHeight, 0);
    if (kind == 1)
      for (int i = 0; i < 30; ++i) vantor::gfx::DrawLine(mask, kWidth / 2, kHeight / 2, i * 60, -1, 0xFFFFFF);
    if (kind == 2)
      for (int r = 600; r < 630; ++r)
        vantor::gfx::FillEllipse(mask, kWidth / 2 - r, kHeight / 2 - r, kWidth / 2 + r, kHeight / 2 + r, 0xFFFFFF,
                                 0xFFFFFF);
    benchmark::ClobberMemory();
  }
}

BENCHMARK(Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Blit, SrcCopy, Rop::SrcCopy)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Blit, SrcAnd, Rop::SrcAnd)->Unit(benchmark::kMillisecond);
BENCHMARK(StretchPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(WipeStrokes)->Arg(0)->Arg(1)->Arg(2)->ArgName("clear_sweep_circles")->Unit(benchmark::kMillisecond);

// Keeps each run's mean time per iteration so that the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // With --benchmark_repetitions the mean stands for the benchmark; a single run stands for itself.
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration || run.aggregate_name == "mean")
        seconds_[run.run_name.str()] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatios() const {
    const auto base = seconds_.find("Memcpy");
    if (base == seconds_.end() || base->second <= 0) return;
    for (const char* name : {"Blit/SrcCopy", "Blit/SrcAnd"}) {
      const auto it = seconds_.find(name);
      if (it != seconds_.end()) std::printf("%-14s %.2fx memcpy (goal: at most 1.5x)\n", name, it->second / base->second);
    }
  }

 private:
  std::map<std::string, double> seconds_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios();
  benchmark::Shutdown();
  return 0;
}
