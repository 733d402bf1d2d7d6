// The preview window Vantor_R inside the host's pane: a child window of the pane that paints the
// preview picture on black, and ends the program when it is destroyed or the pane disappears.
// Under Wine a child window of another process's window is never shown on the X display, so
// there a borderless companion window with the same picture sits over the pane and follows it.
#include "startup/preview_window_win32.h"

#include <windows.h>

#include <cstdint>
#include <string>

#include "gfx/dib_section_win32.h"
#include "platform/wide_text_win32.h"
#include "startup/preview_window.h"

namespace vantor::startup {
namespace {

constexpr UINT_PTR kPaneCheckTimer = 1;
constexpr wchar_t kCompanionClass[] = L"Vantor_R_Companion";

PreviewWindow* g_preview = nullptr;
HWND g_companion = nullptr;

bool RunningUnderWine() {
  HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

void PaintWindow(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT client;
  GetClientRect(hwnd, &client);
  const int w = client.right, h = client.bottom;
  gfx::DibSection frame;
  if (frame.Create(w, h)) {
    PreviewWindow::Paint(frame.surface());
    BitBlt(dc, 0, 0, w, h, frame.dc(), 0, 0, SRCCOPY);
  } else {
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  }
  EndPaint(hwnd, &ps);
}

// Keeps the companion window exactly over the preview window (the host may move its pane).
void FollowPreviewWindow(HWND preview) {
  if (!g_companion) return;
  RECT r{};
  GetWindowRect(preview, &r);
  SetWindowPos(g_companion, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CALLBACK CompanionProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      PaintWindow(hwnd);
      return 0;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    default:
      return DefWindowProcW(hwnd, msg, wp, lp);
  }
}

LRESULT CALLBACK PreviewProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;  // WM_PAINT covers every pixel
    case WM_PAINT:
      PaintWindow(hwnd);
      return 0;
    case WM_TIMER:
      if (wp == kPaneCheckTimer && g_preview) {
        g_preview->OnPaneCheck();
        FollowPreviewWindow(hwnd);
      }
      return 0;
    case WM_DESTROY:
      if (g_preview) g_preview->OnWindowDestroyed();
      return 0;
    default:
      return DefWindowProcW(hwnd, msg, wp, lp);
  }
}

class Win32PreviewHost final : public PreviewHost {
 public:
  Win32PreviewHost(HINSTANCE instance, HWND pane, EndProgramFunction endProgram)
      : instance_(instance), pane_(pane), endProgram_(endProgram) {}

  bool PaneExists() override { return pane_ != nullptr && IsWindow(pane_); }
  gfx::Rect PaneRectangle() override {
    RECT r{};
    GetWindowRect(pane_, &r);
    return {r.left, r.top, r.right, r.bottom};
  }
  void ShowChildWindow(int width, int height) override;
  void EndProgram() override { endProgram_(); }

 private:
  void ShowCompanion(HWND preview);

  HINSTANCE instance_;
  HWND pane_;
  EndProgramFunction endProgram_;
};

void Win32PreviewHost::ShowChildWindow(int width, int height) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = PreviewProc;
  wc.hInstance = instance_;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  const std::wstring className = platform::Widen(kPreviewWindowClass);
  wc.lpszClassName = className.c_str();
  RegisterClassW(&wc);
  // Created as a child of the pane from the start: the same window as creating it on its own and
  // then adding WS_CHILD and calling SetParent, without the moment in which it is top-level.
  HWND hwnd = CreateWindowExW(0, className.c_str(), platform::Widen(kPreviewWindowCaption).c_str(),
                              WS_CHILD | WS_CLIPSIBLINGS, 0, 0, width, height, pane_, nullptr,
                              instance_, nullptr);
  if (!hwnd) return endProgram_();
  SetTimer(hwnd, kPaneCheckTimer, kPaneCheckIntervalMs, nullptr);
  ShowWindow(hwnd, SW_SHOWNA);
  UpdateWindow(hwnd);
  if (RunningUnderWine()) ShowCompanion(hwnd);
}

void Win32PreviewHost::ShowCompanion(HWND preview) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = CompanionProc;
  wc.hInstance = instance_;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = kCompanionClass;
  RegisterClassW(&wc);
  // Owned by the pane's top-level window, so that it stays above it and goes with it.
  g_companion = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kCompanionClass, L"", WS_POPUP, 0, 0, 0, 0,
                                GetAncestor(pane_, GA_ROOT), nullptr, instance_, nullptr);
  FollowPreviewWindow(preview);
  ShowWindow(g_companion, SW_SHOWNA);
  UpdateWindow(g_companion);
}

}  // namespace

void BuildPreviewWindow(HINSTANCE instance, std::int32_t parentWindow, EndProgramFunction endProgram) {
  // Window handles carry 32 significant bits and widen with their sign, as LongToHandle does.
  HWND pane = reinterpret_cast<HWND>(static_cast<LONG_PTR>(parentWindow));
  static Win32PreviewHost host(instance, pane, endProgram);
  static PreviewWindow window(host);
  g_preview = &window;
  window.Build();
}

}  // namespace vantor::startup
