// Loading every key of the settings file into the record, with the picture list of its folder.
#pragma once

#include "catalogue/picture_list.h"
#include "settings/settings.h"
#include "settings/settings_environment.h"

namespace vantor::settings {

// Where the picture list comes from: a walk of the folder, or, on the way to the show, the list
// the last walk kept (LocatePictureListFile) while it still fits the folder and the kinds, and a
// walk only where it does not. Every walk's list is kept for the next start.
enum class PictureListSource { Walk, KeptListFirst };

// Starts from a fresh record, so a value that is not a number leaves its field at 0. Nothing here
// fails: a missing or unreadable file gives every default. True when the pictures came from the
// kept list (so they are what the last walk found, which a walk in the background may renew).
bool LoadSettings(const SettingsEnvironment& environment, Settings& settings, catalogue::PictureList& pictures,
                  PictureListSource source = PictureListSource::Walk);

}  // namespace vantor::settings
