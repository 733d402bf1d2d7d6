// Tick k is due k/60 s after the start, rounded up to the microsecond, so the pace never drifts
// from the clock; a clock reading that goes backwards finds nothing due.
#include "saver/tick_pacer.h"

#include <algorithm>

namespace vantor::saver {

void TickPacer::Start(std::int64_t nowUs) {
  running_ = true;
  startUs_ = nowUs;
  ticksRun_ = 0;
}

int TickPacer::TicksDue(std::int64_t nowUs) {
  if (!running_ || nowUs < startUs_) return 0;
  const std::int64_t due = (nowUs - startUs_) * kTicksPerSecond / 1'000'000 + 1 - ticksRun_;
  if (due <= 0) return 0;
  if (due > kMaxTicksPerWake) {
    // Behind by more than a wake may make up: the last tick run now counts as on time.
    startUs_ = nowUs;
    ticksRun_ = 1;
    return kMaxTicksPerWake;
  }
  ticksRun_ += due;
  return static_cast<int>(due);
}

std::uint32_t TickPacer::MillisecondsUntilNext(std::int64_t nowUs) const {
  const std::int64_t waitUs = DueTimeOf(ticksRun_) - nowUs;
  return static_cast<std::uint32_t>(std::clamp<std::int64_t>((waitUs + 999) / 1000, 1, 1000));
}

}  // namespace vantor::saver
