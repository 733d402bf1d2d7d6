// The program's Windows side: its one record and instance, the end of the process, and the
// wiring that hands each room the fields of the record it works on.
#pragma once

#include <windows.h>

#include <cstdint>

#include "app/program.h"

namespace vantor::app {

Program& TheProgram();
HINSTANCE ProgramInstance();
void SetProgramInstance(HINSTANCE instance);

// Reads the settings file into Program::Settings and, with the folder, the picture list; on the
// way to the show (`forShow`) from the kept list where it still fits.
void LoadProgramSettings(Program& program, bool forShow);
// Sizes Program::ImageSequence and places the first cycle's first picture; the show's load needs
// no more, and FinishProgramImageOrder, once it is loaded, places the rest.
void BuildProgramImageOrder(Program& program);
void FinishProgramImageOrder(Program& program);
// Shows the settings window modally; the program ends when it has closed.
[[noreturn]] void ShowSettingsWindowModal(Program& program);
// Loads the full-screen saver window; the show then runs on its events.
void LoadSaverWindow(Program& program);
// Builds the preview window inside the host's pane.
void BuildPreviewWindow(std::int32_t parentWindow);

// Ends the process at once: no further event of any window runs, nothing is written.
[[noreturn]] void EndProgramNow();

}  // namespace vantor::app
