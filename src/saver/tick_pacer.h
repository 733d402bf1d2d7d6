// TickPacer: a steady rate of ticks (60 a second) counted on a monotonic clock, so the pace does
// not depend on how often or how late the timer that wakes the loop fires. A wake runs the ticks
// that are due; after a stall it runs at most kMaxTicksPerWake and resumes the pace from then
// (a stalled machine does not race to catch up).
#pragma once

#include <cstdint>

namespace vantor::saver {

class TickPacer {
 public:
  static constexpr std::int64_t kTicksPerSecond = 60;
  static constexpr int kMaxTicksPerWake = 4;

  // The first tick is due at `nowUs` (microseconds of a monotonic clock).
  void Start(std::int64_t nowUs);
  void Stop() { running_ = false; }
  bool running() const { return running_; }

  // How many ticks to run now (0 to kMaxTicksPerWake); they count as run.
  int TicksDue(std::int64_t nowUs);
  // Milliseconds from now until the next tick is due, rounded up, at least 1: how long the
  // waking timer may sleep.
  std::uint32_t MillisecondsUntilNext(std::int64_t nowUs) const;

 private:
  std::int64_t DueTimeOf(std::int64_t tick) const { return startUs_ + (tick * 1'000'000 + kTicksPerSecond - 1) / kTicksPerSecond; }

  bool running_ = false;
  std::int64_t startUs_ = 0;
  std::int64_t ticksRun_ = 0;  // since startUs_; tick k is due at startUs_ + k / 60 s
};

}  // namespace vantor::saver
