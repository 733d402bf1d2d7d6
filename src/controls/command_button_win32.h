// The Command button as a Win32 child window. Create it with CreateCommandButton; it tells its
// parent of a click as a push button does: WM_COMMAND with LOWORD(wParam) = the id,
// HIWORD(wParam) = BN_CLICKED and lParam = the button's window. EnableWindow (or
// SetCommandButtonEnabled) switches the disabled look, SetWindowText the caption. It takes part
// in Tab order (WS_TABSTOP; the parent's message loop must run IsDialogMessage for Tab to move).
#pragma once

#include <windows.h>

#include <string>

#include "controls/command_button.h"
#include "gfx/surface.h"

namespace vantor::controls {

inline constexpr wchar_t kCommandButtonClass[] = L"Vantor_Command";

// A visible, initialised button (the mouse-over looks and the leave check run at once).
HWND CreateCommandButton(HWND parent, int id, int x, int y, int width, int height, const std::string& caption);
void SetCommandButtonEnabled(HWND button, bool enabled);
// The control's logic, for callers that drive its events directly; nullptr for a window that
// is not a Command button.
CommandButton* CommandButtonOf(HWND button);
// "ＭＳ Ｐゴシック" 9.75 pt, Japanese character set: the caption font of every new button.
CaptionFont DefaultCaptionFont();
// The face with its caption exactly as the window paints it, into `out` (the client size).
void RenderCommandButton(HWND button, gfx::Surface& out);

}  // namespace vantor::controls
