// The Win32 forms of the window animations and the raised edge, for the settings window.
#pragma once

#include <windows.h>

namespace vantor::ui_drawing {

// Sets the program's anchor to the cursor position (or (0, 0) when it cannot be read).
void SetAnchorToCursor();
// The outline moves from the anchor to the window / from the window back to the anchor.
void AnimateOpen(HWND window);
void AnimateClose(HWND window);
// A raised edge (EDGE_RAISED by default) along the four borders of a box of width x height
// pixels whose top left corner is at (x, y) of the device context.
void DrawFrameEdge(HDC dc, int x, int y, int width, int height, UINT edgeStyle = EDGE_RAISED);

}  // namespace vantor::ui_drawing
