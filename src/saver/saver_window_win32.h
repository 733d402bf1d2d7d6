// The full-screen show window's entry point on Windows.
#pragma once

#include <windows.h>

#include "saver/show_parts.h"

namespace vantor::saver {

// Loads the show window on the program's state (which must outlive it); the show then runs on
// its events. endProgram ends the process at once and does not return.
void LoadSaverWindow(HINSTANCE instance, const ShowState& state, void (*endProgram)());

}  // namespace vantor::saver
