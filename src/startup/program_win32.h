// The Win32 entry points of the windows and services that start-up hands over to. Each is
// implemented in its own subsystem's *_win32.cpp file.
#pragma once

#include <windows.h>

#include <cstdint>

#include "startup/program.h"

namespace vantor::startup {

Program& TheProgram();
HINSTANCE ProgramInstance();

// settings/: reads the settings file into Program::Settings and, with the folder, the picture list.
void LoadProgramSettings(Program& program);
// catalogue/: sizes Program::ImageSequence and builds the first cycle's order.
void BuildProgramImageOrder(Program& program);
// config_ui/: shows the settings window modally and returns when it has closed.
void ShowSettingsWindowModal(Program& program);
// saver/: loads the full-screen saver window; the show then runs on its events.
void LoadSaverWindow(Program& program);
// startup/: builds the preview window inside the host's pane.
void BuildPreviewWindow(std::int32_t parentWindow);

// Ends the process at once: no further event of any window runs, nothing is written.
[[noreturn]] void EndProgramNow();

}  // namespace vantor::startup
