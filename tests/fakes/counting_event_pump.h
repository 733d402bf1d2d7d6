// An EventPump double that counts its calls and can run a test's "window event" inside each.
#pragma once

#include <functional>

#include "platform/event_pump.h"

namespace vantor::testing_support {

class CountingEventPump : public platform::EventPump {
 public:
  int count = 0;
  std::function<void()> onPump;
  void ProcessPendingEvents() override {
    ++count;
    if (onPump) onPump();
  }
};

}  // namespace vantor::testing_support
