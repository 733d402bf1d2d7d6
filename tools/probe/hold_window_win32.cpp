// The held window: visible, small, in the top-left corner; WM_CLOSE (probe close) ends it, and
// so does the optional time limit.
#include "probe/hold_window_win32.h"

#include <windows.h>

namespace vantor::probe {
namespace {

// HoldWindow creates the window, passes its handle to announce and then pumps messages on the
// calling thread. Both ways of ending meet in WM_DESTROY: the timer calls DestroyWindow directly,
// and DefWindowProcW does so for WM_CLOSE. PostQuitMessage then ends the loop.
constexpr UINT_PTR kTimeLimitTimer = 1;

LRESULT CALLBACK HoldProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_TIMER:
      if (wParam == kTimeLimitTimer) DestroyWindow(window);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

// Blocks until the window is gone, then returns 0; returns 1, without calling announce, if
// creation fails. With seconds at 0 no timer is set.
int HoldWindow(const std::wstring& caption, unsigned seconds, void (*announce)(const std::string&)) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSW wc = {};
  wc.lpfnWndProc = HoldProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = L"VantorProbeHold";
  RegisterClassW(&wc);
  const HWND window = CreateWindowExW(0, wc.lpszClassName, caption.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                      0, 0, 320, 120, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return 1;
  if (seconds > 0) SetTimer(window, kTimeLimitTimer, seconds * 1000u, nullptr);
  announce("ready " + std::to_string(static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window))) + "\n");
  MSG msg;
  // GetMessageW gives 0 for WM_QUIT and -1 on error, so "> 0" stops on both.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}

}  // namespace vantor::probe
