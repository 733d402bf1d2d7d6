// A borderless window over the whole primary screen, captioned "Vantor_Pattern", painted with
// eight 128-pixel colour bars (their order reversed in the lower half of the screen); it stays
// until its process is ended. The colours are listed in tests/e2e/test_show.py.
// Given a BMP file as its argument it shows that picture, stretched to the screen, instead (the
// demo's desktop); a file it cannot load leaves the bars.
#include <windows.h>
#include <shellapi.h>

namespace {

HBITMAP g_picture = nullptr;

void PaintPicture(HDC dc, const RECT& client) {
  BITMAP info{};
  GetObjectW(g_picture, sizeof info, &info);
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(source, g_picture);
  SetStretchBltMode(dc, HALFTONE);
  StretchBlt(dc, 0, 0, client.right, client.bottom, source, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
  SelectObject(source, old);
  DeleteDC(source);
}

const COLORREF kBars[8] = {RGB(255, 255, 255), RGB(255, 255, 0), RGB(0, 255, 255), RGB(0, 255, 0),
                           RGB(255, 0, 255), RGB(255, 0, 0), RGB(0, 0, 255), RGB(40, 40, 40)};

LRESULT CALLBACK PatternProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client;
    GetClientRect(hwnd, &client);
    if (g_picture) {
      PaintPicture(dc, client);
      EndPaint(hwnd, &ps);
      return 0;
    }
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
  int argc = 0;
  LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argv && argc > 1) {
    g_picture = static_cast<HBITMAP>(LoadImageW(nullptr, argv[1], IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE));
  }
  LocalFree(argv);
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
