// The held window: visible, small, in the top-left corner, with six static controls
// "child 1" to "child 6" and an empty edit box (for input tests); WM_CLOSE (probe close) ends
// it, and so does the optional time limit.
#include "win32/probe/hold_window_win32.h"

#include <windows.h>

namespace vantor::probe {
namespace {

constexpr UINT_PTR kTimeLimitTimer = 1;
constexpr int kChildCount = 6;
constexpr int kEditId = 100;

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

int HoldWindow(const std::wstring& caption, unsigned seconds, unsigned stallMs,
               void (*announce)(const std::string&)) {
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
  for (int i = 1; i <= kChildCount; ++i) {
    const std::wstring text = L"child " + std::to_wstring(i);
    CreateWindowExW(0, L"STATIC", text.c_str(), WS_CHILD | WS_VISIBLE, 4, 4 + (i - 1) * 16, 120, 16, window,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(i)), instance, nullptr);
  }
  CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 130, 4, 180, 22, window,
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId)), instance, nullptr);
  if (seconds > 0) SetTimer(window, kTimeLimitTimer, seconds * 1000u, nullptr);
  announce("ready " + std::to_string(static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(window))) + "\n");
  if (stallMs > 0) Sleep(stallMs);  // a program busy in one long step: no messages answered
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}

}  // namespace vantor::probe
