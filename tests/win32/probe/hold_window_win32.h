// A plain top-level window with a given caption, kept open for the single-instance tests.
#pragma once

#include <string>

namespace vantor::probe {

// Creates the window, writes "ready <hwnd>" to `announce` once it exists, answers no message
// for `stallMs` (a busy program) and then runs its message loop until the window is closed or
// `seconds` have passed (0: until killed or closed).
int HoldWindow(const std::wstring& caption, unsigned seconds, unsigned stallMs,
               void (*announce)(const std::string&));

}  // namespace vantor::probe
