// A Clock double for tests: both readings are plain fields the test sets; advancing the tick
// count wraps at 32 bits as the real one does.
#pragma once

#include <cstdint>

#include "platform/clock.h"

namespace vantor::fakes {

class FakeClock : public platform::Clock {
 public:
  std::uint32_t tickCount = 0;
  double secondsSinceMidnight = 0.0;

  std::uint32_t TickCount() override { return tickCount; }
  double SecondsSinceMidnight() override { return secondsSinceMidnight; }

  // Moves the tick count on by `ms` and the time of day with it (wrapping at midnight).
  void Advance(std::uint32_t ms);
};

}  // namespace vantor::fakes
