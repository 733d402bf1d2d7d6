#include "platform/message_pump_win32.h"

#include <windows.h>

namespace vantor::platform {
namespace {

class Win32MessagePump final : public EventPump {
 public:
  void ProcessPendingEvents() override {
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
};

}  // namespace

EventPump& ThreadMessagePump() {
  static Win32MessagePump pump;
  return pump;
}

}  // namespace vantor::platform
