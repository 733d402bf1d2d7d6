// A borderless window over the whole primary screen, captioned "Vantor_Pattern", painted with
// eight 128-pixel colour bars (their order reversed in the lower half of the screen); it stays
// until its process is ended. The colours are listed in tests/e2e/test_show.py.
#include <windows.h>

namespace {

const COLORREF kBars[8] = {RGB(255, 255, 255), RGB(255, 255, 0), RGB(0, 255, 255), RGB(0, 255, 0),
                           RGB(255, 0, 255), RGB(255, 0, 0), RGB(0, 0, 255), RGB(40, 40, 40)};

LRESULT CALLBACK PatternProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    const int half = client.bottom / 2;
    for (int i = 0; i * 128 < client.right; ++i) {
      const RECT top{i * 128, 0, i * 128 + 128, half}, bottom{i * 128, half, i * 128 + 128, client.bottom};
      HBRUSH a = CreateSolidBrush(kBars[i % 8]), b = CreateSolidBrush(kBars[7 - i % 8]);
      FillRect(dc, &top, a);
      FillRect(dc, &bottom, b);
      DeleteObject(a);
      DeleteObject(b);
    }
    EndPaint(hwnd, &ps);
    return 0;
  }
  if (msg == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  SetProcessDPIAware();
  WNDCLASSW wc{};
  wc.lpfnWndProc = PatternProc;
  wc.hInstance = instance;
  wc.lpszClassName = L"VantorPattern";
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  RegisterClassW(&wc);
  HWND hwnd = CreateWindowExW(0, wc.lpszClassName, L"Vantor_Pattern", WS_POPUP | WS_VISIBLE, 0, 0,
                              GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), nullptr, nullptr,
                              instance, nullptr);
  UpdateWindow(hwnd);
  MSG m;
  while (GetMessageW(&m, nullptr, 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessageW(&m);
  }
  return 0;
}
