// The settings window's entry point on Windows.
#pragma once

#include <windows.h>

#include <string>

#include "catalogue/picture_list.h"
#include "settings/settings.h"

namespace vantor::config_ui {

// Shows the settings window on the record and picture list it edits and returns when it has
// closed (a folder walk may still be unwinding then: the caller ends the process).
void RunSettingsWindow(HINSTANCE instance, settings::Settings& settings, catalogue::PictureList& pictures,
                       const std::string& programFolder);

}  // namespace vantor::config_ui
