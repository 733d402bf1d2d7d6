// A monochrome cursor from the painted planes: black, white and clear need no colour bitmap.
#include "config_ui/resources/hand_cursor_win32.h"

#include "config_ui/resources/hand_cursor.h"

namespace vantor::config_ui {

HCURSOR CreateHandCursor() {
  const CursorPlanes planes = ToCursorPlanes(PaintHandCursor());
  return CreateCursor(GetModuleHandleW(nullptr), kHandHotSpotX, kHandHotSpotY, kHandCursorSize, kHandCursorSize,
                      planes.andPlane.data(), planes.xorPlane.data());
}

}  // namespace vantor::config_ui
