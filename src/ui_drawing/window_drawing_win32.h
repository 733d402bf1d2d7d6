// The Win32 forms of the window animations and the raised edge, for the settings window.
#pragma once

#include <windows.h>

namespace vantor::ui_drawing {

// Sets the program's anchor to the cursor position (or (0, 0) when it cannot be read).
void SetAnchorToCursor();
// The outline moves from the anchor to the window / from the window back to the anchor.
void AnimateOpen(HWND window);
void AnimateClose(HWND window);
// A raised edge (EDGE_RAISED by default) along the four borders of the box's client area, drawn
// through the given device context (from BeginPaint or GetDC), or through a fresh GetDC.
void DrawFrameEdge(HDC dc, HWND box, UINT edgeStyle = EDGE_RAISED);
void DrawFrameEdge(HWND box, UINT edgeStyle = EDGE_RAISED);

}  // namespace vantor::ui_drawing
