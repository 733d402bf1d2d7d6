// button_sheet.exe OUT.png: real Command button windows driven into each of their six looks
// (Normal, HighLight, HighLightSelect, Selected, Pressed, Disable, left to right), rendered by
// the button's own painting code, in three rows: 64 x 25 (the skin's own size), 96 x 25 and
// 140 x 36 (stretched edges). For people to look at the buttons as users see them.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "controls/command_button_win32.h"
#include "gfx/raster_ops.h"
#include "picture_dump/png_file.h"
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

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) {
    std::fputs("usage: button_sheet OUT.png\n", stderr);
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
