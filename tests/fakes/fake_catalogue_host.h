// Small doubles of the event pump and the clock for the catalogue and settings tests.
#pragma once

#include <functional>

#include "platform/clock.h"
#include "platform/event_pump.h"

namespace vantor::testing_support {

class CountingEventPump : public platform::EventPump {
 public:
  int count = 0;
  std::function<void()> onPump;  // runs inside each pump, as a window event would
  void ProcessPendingEvents() override {
    ++count;
    if (onPump) onPump();
  }
};

// A clock that stands still unless a test moves it.
class FixedClock : public platform::Clock {
 public:
  double seconds = 0;
  std::uint32_t ticks = 0;
  int secondsReads = 0;
  std::uint32_t TickCount() override { return ticks; }
  double SecondsSinceMidnight() override {
    ++secondsReads;
    return seconds;
  }
};

}  // namespace vantor::testing_support
