// One animation tick at 1024x768 and at 3840x2160, every effect in turn, in the normal
// (changed squares) and the reference (whole window) restore; prints the 4K / small ratios.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "effects/effect_animation.h"
#include "gfx/surface.h"
#include "platform/clock.h"
#include "platform/program_random.h"

namespace {

using vantor::effects::EffectAnimation;

class StillClock : public vantor::platform::Clock {
 public:
  std::uint32_t TickCount() override { return 0; }
  double SecondsSinceMidnight() override { return 43210.0; }
  std::int64_t MonotonicMicroseconds() override { return 0; }
};

// With the show's stride for its composed picture.
vantor::gfx::Surface Picture(int w, int h) {
  vantor::gfx::Surface s;
  s.ResizeWithStride(w, h, vantor::gfx::StrideAcrossCacheSets(w));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      s.at(x, y) = vantor::gfx::MakePixel(static_cast<std::uint8_t>(x * 3), static_cast<std::uint8_t>(y * 5 + x / 7),
                                          static_cast<std::uint8_t>((x * y) >> 3));
  return s;
}

constexpr int kTicksPerEffect = 8;

void BM_Tick(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
  const auto restore = state.range(2) ? EffectAnimation::Restore::WholeWindow : EffectAnimation::Restore::ChangedSquares;
  StillClock clock;
  vantor::platform::ProgramRandom random(11);
  EffectAnimation anim(random, clock);
  anim.SetRestore(restore);
  vantor::settings::Settings settings;
  for (int k = 1; k <= 16; ++k) settings.EffectOn[static_cast<std::size_t>(k)] = 1;
  anim.Load({w, h, vantor::units::TwipsScale{}}, settings);
  const vantor::gfx::Surface composed = Picture(w, h);
  vantor::gfx::Surface display = composed;
  std::vector<vantor::gfx::Rect> changed;
  changed.reserve(16);
  anim.ChooseNextEffect();
  // Warm up: every effect once, so that each effect's tables exist before timing.
  for (int i = 0; i < 16 * kTicksPerEffect; ++i) {
    if (i % kTicksPerEffect == 0) anim.ChooseNextEffect();
    changed.clear();
    anim.Tick(display, composed, changed);
  }
  long ticks = 0;
  for (auto _ : state) {
    if (++ticks % kTicksPerEffect == 0) anim.ChooseNextEffect();
    changed.clear();
    anim.Tick(display, composed, changed);
    benchmark::DoNotOptimize(display.row(0));
  }
  state.SetLabel(restore == EffectAnimation::Restore::WholeWindow ? "whole window" : "changed squares");
}

BENCHMARK(BM_Tick)
    ->ArgNames({"w", "h", "whole"})
    ->Args({1024, 768, 0})
    ->Args({3840, 2160, 0})
    ->Args({1024, 768, 1})
    ->Args({3840, 2160, 1})
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(1.0);

// A 1024x768 show with one effect only (0 = none), its first effect chosen.
struct OneEffectShow {
  explicit OneEffectShow(int effect) : anim(random, clock), composed(Picture(1024, 768)), display(composed) {
    vantor::settings::Settings settings;
    if (effect > 0) settings.EffectOn[static_cast<std::size_t>(effect)] = 1;
    anim.Load({1024, 768, vantor::units::TwipsScale{}}, settings);
    changed.reserve(16);
    anim.ChooseNextEffect();
  }
  void Tick() {
    changed.clear();
    anim.Tick(display, composed, changed);
    benchmark::DoNotOptimize(display.row(0));
  }

  StillClock clock;
  vantor::platform::ProgramRandom random{11};
  EffectAnimation anim;
  const vantor::gfx::Surface composed;
  vantor::gfx::Surface display;
  std::vector<vantor::gfx::Rect> changed;
};

// The tick with one effect only, ticked again at once: where the time of a tick goes.
void BM_TickOneEffect(benchmark::State& state) {
  OneEffectShow show(static_cast<int>(state.range(0)));
  for (auto _ : state) show.Tick();
}

BENCHMARK(BM_TickOneEffect)->ArgName("effect")->DenseRange(0, 16)->Unit(benchmark::kMicrosecond);

// The same with the show's pause between ticks (about 16 ms), untimed. On a shared machine the
// discs' picture rows, their tables and the address translations are mostly gone from the caches
// by the next tick, as under Wine, so this is the tick's cost in a show; the loop above, hot from
// the tick before, shows the arithmetic. Convex lens (6), swirl (2) and no effect (0).
void BM_TickAfterPause(benchmark::State& state) {
  OneEffectShow show(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    std::this_thread::sleep_for(std::chrono::microseconds(16000));
    state.ResumeTiming();
    show.Tick();
  }
}

BENCHMARK(BM_TickAfterPause)->ArgName("effect")->Arg(6)->Arg(2)->Arg(0)->Iterations(400)->Unit(benchmark::kMicrosecond);

// Console output as usual, and the per-tick times kept for the ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> nsPerTick;
  void ReportRuns(const std::vector<Run>& runs) override {
    // With --benchmark_repetitions the median stands for the run (it comes after the repeats).
    for (const Run& r : runs) {
      const bool single = r.run_type == Run::RT_Iteration && r.iterations > 0;
      const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if (single || median)
        nsPerTick[r.run_name.function_name + "/" + r.run_name.args] = r.GetAdjustedRealTime() * 1000.0;  // us
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

void PrintRatio(const RatioReporter& r, const char* what, const std::string& small, const std::string& large) {
  const auto s = r.nsPerTick.find(small), l = r.nsPerTick.find(large);
  if (s == r.nsPerTick.end() || l == r.nsPerTick.end() || s->second <= 0) return;
  std::printf("%s: 4K tick %.1f us, 1024x768 tick %.1f us, ratio %.3f (goal <= 1.2)\n", what, l->second / 1000.0,
              s->second / 1000.0, l->second / s->second);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatio(reporter, "changed squares", "BM_Tick/w:1024/h:768/whole:0", "BM_Tick/w:3840/h:2160/whole:0");
  PrintRatio(reporter, "whole window   ", "BM_Tick/w:1024/h:768/whole:1", "BM_Tick/w:3840/h:2160/whole:1");
  benchmark::Shutdown();
  return 0;
}
