// The settings store on Windows: the environment it reads and writes through, and the save that
// the settings window runs when the user confirms.
#pragma once

#include "settings/save_settings.h"
#include "settings/settings_environment.h"
#include "startup/program.h"

namespace vantor::settings {

// The Windows file system, code page 932, the thread's message pump, the program's folder and
// the roaming application-data folder.
SettingsEnvironment ProgramSettingsEnvironment(const startup::Program& program);

// SaveSettings on the program's record; false when the file was not (entirely) written.
bool SaveProgramSettings(startup::Program& program, const SettingsWindowValues& window);

}  // namespace vantor::settings
