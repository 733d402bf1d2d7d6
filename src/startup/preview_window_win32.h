// The preview window's entry point on Windows.
#pragma once

#include <windows.h>

#include <cstdint>

namespace vantor::startup {

// Ends the process at once; does not return.
using EndProgramFunction = void (*)();

// Builds the preview window inside the host's pane (a window handle as the command line gives
// it); the window ends the program through endProgram.
void BuildPreviewWindow(HINSTANCE instance, std::int32_t parentWindow, EndProgramFunction endProgram);

}  // namespace vantor::startup
