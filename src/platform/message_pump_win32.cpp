// Pending messages are looked for at most once per millisecond tick; WM_QUIT is handed back to the main loop.
#include "platform/message_pump_win32.h"

#include <windows.h>

namespace vantor::platform {
namespace {

class Win32MessagePump final : public EventPump {
 public:
  void ProcessPendingEvents() override {
    const DWORD now = GetTickCount();
    if (pumpedOnce_ && now == lastTick_) return;
    pumpedOnce_ = true;
    lastTick_ = now;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(msg.wParam));
        return;
      }
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }

 private:
  bool pumpedOnce_ = false;
  DWORD lastTick_ = 0;
};

}  // namespace

EventPump& ThreadMessagePump() {
  static Win32MessagePump pump;
  return pump;
}

}  // namespace vantor::platform
