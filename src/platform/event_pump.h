// Long work lets pending window events run through this, so windows keep painting and answering.
#pragma once

namespace vantor::platform {

class EventPump {
 public:
  virtual ~EventPump() = default;
  virtual void ProcessPendingEvents() = 0;
};

}  // namespace vantor::platform
