// FakeClock's behaviour beyond its fields: time passing, and the tick count unwrapped.
#include "fakes/fake_clock.h"

#include <cmath>

namespace vantor::fakes {

void FakeClock::Advance(std::uint32_t ms) {
  tickCount += ms;  // unsigned: wraps like GetTickCount
  secondsSinceMidnight = std::fmod(secondsSinceMidnight + ms / 1000.0, 86400.0);
}

std::int64_t FakeClock::MonotonicMicroseconds() {
  if (monotonicUs) return *monotonicUs;
  if (!lastTick_) unwrappedMs_ = tickCount;
  else unwrappedMs_ += static_cast<std::uint32_t>(tickCount - *lastTick_);
  lastTick_ = tickCount;
  return unwrappedMs_ * 1000;
}

}  // namespace vantor::fakes
