// What the settings window tells the user when OK could not save everything: one line per cause.
#pragma once

#include <string>

#include "settings/save_settings.h"

namespace vantor::config_ui {

// Empty for a save that stored everything.
std::string SaveFailureMessage(const settings::SaveOutcome& outcome);

}  // namespace vantor::config_ui
