// The settings store on Windows: the environment the settings file is read and written through.
#pragma once

#include <string>

#include "settings/settings_environment.h"

namespace vantor::settings {

// The Windows file system, code page 932, the thread's message pump, the program's folder (UTF-8,
// as SettingsEnvironment::programFolder) and the roaming application-data folder.
SettingsEnvironment ProgramSettingsEnvironment(const std::string& programFolder);

}  // namespace vantor::settings
