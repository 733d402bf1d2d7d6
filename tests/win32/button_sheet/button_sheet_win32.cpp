// button_sheet.exe OUT.png: real Command button windows driven into each of their six looks
// (Normal, HighLight, HighLightSelect, Selected, Pressed, Disable, left to right), rendered by
// the button's own painting code, in three rows: 64 x 25 (the skin's own size), 96 x 25 and
// 140 x 36 (stretched edges). For people to look at the buttons as users see them.
// button_sheet.exe --window REPORT: a window "Vantor button test" with buttons 1 "ＯＫ", 2
// "ｷｬﾝｾﾙ" and 3 (disabled) "無効" for the end-to-end tests; writes "button ID L T R B" (screen
// rectangles) and then "click ID" for every click into REPORT. Tab moves between the buttons.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "controls/command_button_win32.h"
#include "gfx/raster_ops.h"
#include "png/png_file.h"
#include "platform/wide_text_win32.h"

namespace {

using vantor::controls::ButtonSkin;
using vantor::controls::CommandButton;

// Drives a fresh, initialised button into the look, as mouse and focus events would.
void Reach(HWND button, ButtonSkin look) {
  CommandButton& b = *vantor::controls::CommandButtonOf(button);
  switch (look) {
    case ButtonSkin::Normal: break;
    case ButtonSkin::HighLight: b.OnMouseMove(); break;
    case ButtonSkin::HighLightSelect: b.OnGotFocus(); b.OnMouseMove(); break;
    case ButtonSkin::Selected: b.OnGotFocus(); break;
    case ButtonSkin::Pressed: b.OnMouseMove(); b.OnGotFocus(); b.OnButtonDown(vantor::controls::MouseButton::Left); break;
    case ButtonSkin::Disable: vantor::controls::SetCommandButtonEnabled(button, false); break;
  }
}

std::wstring g_report;

void Report(const std::string& line) {
  if (FILE* f = _wfopen(g_report.c_str(), L"ab")) {
    std::fputs((line + "\n").c_str(), f);
    std::fclose(f);
  }
}

LRESULT CALLBACK TestWindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_COMMAND && HIWORD(wp) == BN_CLICKED) {
    Report("click " + std::to_string(LOWORD(wp)));
    return 0;
  }
  if (msg == WM_DESTROY) PostQuitMessage(0);
  return DefWindowProcW(hwnd, msg, wp, lp);
}

int RunTestWindow() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = TestWindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = CreateSolidBrush(RGB(232, 230, 238));
  wc.lpszClassName = L"VantorButtonTest";
  RegisterClassW(&wc);
  HWND top = CreateWindowExW(0, wc.lpszClassName, L"Vantor button test", WS_POPUP | WS_VISIBLE, 0, 0, 400, 80,
                             nullptr, nullptr, wc.hInstance, nullptr);
  const char* captions[] = {"ＯＫ", "ｷｬﾝｾﾙ", "無効"};
  for (int i = 0; i < 3; ++i) {
    HWND b = vantor::controls::CreateCommandButton(top, i + 1, 20 + 120 * i, 24, 96, 25, captions[i]);
    if (i == 2) vantor::controls::SetCommandButtonEnabled(b, false);
    RECT r;
    GetWindowRect(b, &r);
    Report("button " + std::to_string(i + 1) + " " + std::to_string(r.left) + " " + std::to_string(r.top) + " " +
           std::to_string(r.right) + " " + std::to_string(r.bottom));
  }
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (IsDialogMessageW(top, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc == 3 && std::wstring(argv[1]) == L"--window") {
    g_report = argv[2];
    return RunTestWindow();
  }
  if (argc < 2) {
    std::fputs("usage: button_sheet OUT.png | button_sheet --window REPORT\n", stderr);
    return 2;
  }
  struct RowSpec {
    int w, h;
    const char* caption;
  };
  const RowSpec rows[] = {{64, 25, "ＯＫ"}, {96, 25, "ｷｬﾝｾﾙ"}, {140, 36, "フォルダ参照..."}};
  constexpr int kGap = 10;
  int sheetW = kGap, sheetH = kGap;
  for (const RowSpec& r : rows) {
    sheetW = std::max(sheetW, kGap + 6 * (r.w + kGap));
    sheetH += r.h + kGap;
  }
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hbrBackground = CreateSolidBrush(RGB(232, 230, 238));
  wc.lpszClassName = L"VantorButtonSheet";
  RegisterClassW(&wc);
  HWND holder = CreateWindowExW(0, wc.lpszClassName, L"button sheet", WS_POPUP, 0, 0, sheetW, sheetH, nullptr,
                                nullptr, wc.hInstance, nullptr);
  vantor::gfx::Surface sheet(sheetW, sheetH, vantor::gfx::MakePixel(232, 230, 238));
  int y = kGap, id = 100;
  for (const RowSpec& r : rows) {
    int x = kGap;
    for (ButtonSkin look : vantor::controls::kAllSkins) {
      HWND button = vantor::controls::CreateCommandButton(holder, id++, x, y, r.w, r.h, r.caption);
      Reach(button, look);
      vantor::gfx::Surface face;
      vantor::controls::RenderCommandButton(button, face);
      vantor::gfx::BitBlt(sheet, x, y, face.width(), face.height(), face, 0, 0, vantor::gfx::Rop::SrcCopy);
      x += r.w + kGap;
    }
    y += r.h + kGap;
  }
  DestroyWindow(holder);
  return vantor::tools::WritePng(vantor::platform::Narrow(argv[1]), sheet) ? 0 : 1;
}
