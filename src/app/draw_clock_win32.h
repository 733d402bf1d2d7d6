// The clock a random order's draws reseed from: the local time of day read once and moved on by
// the performance counter, read afresh every few draws. A million draws reading the local time
// each (a time-zone conversion and a call into the system every time, costly under Wine) held up
// the show's start by a third of a second; the time has milliseconds, and a few draws take a
// microsecond, so a reading serves them all.
#pragma once

#include <windows.h>

#include "platform/clock.h"

namespace vantor::app {

class DrawClock final : public platform::Clock {
 public:
  DrawClock();
  std::uint32_t TickCount() override;
  // With the milliseconds of the local time, and as it gives them.
  double SecondsSinceMidnight() override;
  std::int64_t MonotonicMicroseconds() override;

 private:
  static constexpr int kCallsAReading = 16;
  int callsLeft_ = 0;
  double reading_ = 0;
  std::int64_t startMs_ = 0;  // milliseconds since local midnight at `startCount_`
  LARGE_INTEGER startCount_{};
  LARGE_INTEGER frequency_{};
};

}  // namespace vantor::app
