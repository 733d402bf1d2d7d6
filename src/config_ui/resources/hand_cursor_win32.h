// The settings window's pointing hand as a system cursor.
#pragma once

#include <windows.h>

namespace vantor::config_ui {

// A new cursor (the caller destroys it with DestroyCursor); null when the system refuses it.
HCURSOR CreateHandCursor();

}  // namespace vantor::config_ui
