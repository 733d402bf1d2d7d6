// Loading every key of the settings file into the record, with the picture list of its folder.
#pragma once

#include "catalogue/picture_list.h"
#include "settings/settings.h"
#include "settings/settings_environment.h"

namespace vantor::settings {

// Starts from a fresh record, so a value that is not a number leaves its field at 0. Nothing here
// fails: a missing or unreadable file gives every default.
void LoadSettings(const SettingsEnvironment& environment, Settings& settings, catalogue::PictureList& pictures);

}  // namespace vantor::settings
