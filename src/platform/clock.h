// Time as the logic sees it: the host supplies it, the logic never reads a clock itself.
#pragma once

#include <cstdint>

namespace vantor::platform {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since the system started, 32-bit and wrapping (as GetTickCount).
  virtual std::uint32_t TickCount() = 0;
  // Seconds since local midnight, with fractions where the platform has them.
  virtual double SecondsSinceMidnight() = 0;
  // Microseconds of a clock that never goes back nor jumps with the time of day (what paces the
  // animation); its zero is arbitrary.
  virtual std::int64_t MonotonicMicroseconds() = 0;
};

// Elapsed milliseconds from `earlier` to `now`, correct across the 32-bit wrap-around.
constexpr std::uint32_t TicksSince(std::uint32_t now, std::uint32_t earlier) { return now - earlier; }

}  // namespace vantor::platform
