// The full-screen saver window: borderless, topmost, captioned "Vantor_Main"; any key or a click
// ends the program, a mouse move does not. (The slideshow itself is built on this window.)
#include <windows.h>

#include "startup/program_win32.h"

namespace vantor::startup {
namespace {

constexpr wchar_t kClassName[] = L"Vantor_S";

LRESULT CALLBACK SaverProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      if (TheProgram().RunMode == "S") ShowCursor(TRUE);
      EndProgramNow();
    case WM_ERASEBKGND: {
      RECT rc;
      GetClientRect(hwnd, &rc);
      FillRect(reinterpret_cast<HDC>(wp), &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
      return 1;
    }
    default:
      return DefWindowProcW(hwnd, msg, wp, lp);
  }
}

}  // namespace

void LoadSaverWindow(Program&) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = SaverProc;
  wc.hInstance = ProgramInstance();
  wc.lpszClassName = kClassName;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  RegisterClassW(&wc);
  const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
  HWND hwnd = CreateWindowExW(WS_EX_TOPMOST, kClassName, L"Vantor_Main", WS_POPUP, 0, 0, w, h, nullptr,
                              nullptr, ProgramInstance(), nullptr);
  ShowWindow(hwnd, SW_SHOWNORMAL);
  SetForegroundWindow(hwnd);
}

}  // namespace vantor::startup
