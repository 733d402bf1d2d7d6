// Pending messages are looked for at most once per millisecond tick; WM_QUIT is handed back to the
// main loop. The loop's wakes are a short list (one or two per monitor), searched in full.
#include "platform/message_pump_win32.h"

#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <vector>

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

struct Wake {
  HWND window;
  UINT_PTR id;
  std::int64_t due;  // performance counter
  std::int64_t repeat;  // counts from one delivery to the next unless the window moves it
};

std::vector<Wake> g_wakes;

std::int64_t Counter() {
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

std::int64_t CounterFrequency() {
  static const std::int64_t frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f.QuadPart;
  }();
  return frequency;
}

// Sends every wake that is due (each once per pass: it is re-armed from now before it is sent, and
// a window may move it while it runs) and gives the milliseconds to the next, rounded up, or
// INFINITE.
DWORD DeliverDueWakes() {
  for (;;) {
    const std::int64_t now = Counter();
    const auto next = std::min_element(g_wakes.begin(), g_wakes.end(),
                                       [](const Wake& a, const Wake& b) { return a.due < b.due; });
    if (next == g_wakes.end()) return INFINITE;
    if (next->due > now) {
      const std::int64_t perMs = CounterFrequency() / 1000;
      const std::int64_t ms = perMs > 0 ? (next->due - now + perMs - 1) / perMs : 1;
      return static_cast<DWORD>(std::clamp<std::int64_t>(ms, 1, 0x7FFFFFFF));
    }
    next->due = now + next->repeat;
    const Wake due = *next;  // the handler may add wakes and so move the list
    SendMessageW(due.window, WM_TIMER, due.id, 0);
  }
}

}  // namespace

EventPump& ThreadMessagePump() {
  static Win32MessagePump pump;
  return pump;
}

int RunMessageLoop() {
  for (;;) {
    const DWORD timeout = DeliverDueWakes();
    if (MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE) == WAIT_TIMEOUT) continue;
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return static_cast<int>(msg.wParam);
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
}

void WakeWindowAfter(HWND window, UINT_PTR id, UINT ms, UINT repeatMs) {
  const std::int64_t due = Counter() + static_cast<std::int64_t>(ms) * CounterFrequency() / 1000;
  const std::int64_t repeat = std::max<std::int64_t>(1, static_cast<std::int64_t>(repeatMs) * CounterFrequency() / 1000);
  for (Wake& w : g_wakes)
    if (w.window == window && w.id == id) {
      w.due = due;
      w.repeat = repeat;
      return;
    }
  g_wakes.push_back({window, id, due, repeat});
}

void CancelWindowWake(HWND window, UINT_PTR id) {
  std::erase_if(g_wakes, [&](const Wake& w) { return w.window == window && w.id == id; });
}

}  // namespace vantor::platform
