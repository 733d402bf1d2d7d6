// A Clock double for tests: the readings are plain fields the test sets; advancing the tick
// count wraps at 32 bits as the real one does. Unless a test sets it, the monotonic clock follows
// the tick count, unwrapped.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/clock.h"

namespace vantor::fakes {

class FakeClock : public platform::Clock {
 public:
  std::uint32_t tickCount = 0;
  double secondsSinceMidnight = 0.0;

  std::uint32_t TickCount() override { return tickCount; }
  std::optional<std::int64_t> monotonicUs;

  double SecondsSinceMidnight() override { return secondsSinceMidnight; }
  std::int64_t MonotonicMicroseconds() override;

  // Moves the tick count on by `ms` and the time of day with it (wrapping at midnight).
  void Advance(std::uint32_t ms);

 private:
  std::optional<std::uint32_t> lastTick_;
  std::int64_t unwrappedMs_ = 0;
};

}  // namespace vantor::fakes
