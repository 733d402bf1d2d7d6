// Writing every key of the settings file when the user confirms the settings window.
#pragma once

#include <cstdint>
#include <string>

#include "settings/settings.h"
#include "settings/settings_environment.h"

namespace vantor::settings {

// The values that are written from the settings window's controls rather than from the record.
struct SettingsWindowValues {
  std::int16_t intervalScrollValue = 0;  // the interval scroll bar's position
  std::int32_t colorSampleColor = 0;     // the colour sample label's background, 0x00BBGGRR
  std::string folderCaption;             // the folder label's caption (UTF-8)
  std::string trackBoxText;              // the text of the CD track box (UTF-8)
};

// Sets `ImageFolder` from the folder caption and `BgmRepeat` from the track box, then writes every
// key, in the file's order, and replaces the file in one step. False when the file was not
// written, or when a value (a path with a character code page 932 lacks) could not be stored and
// its key kept the value it had; the other keys are written all the same.
bool SaveSettings(const SettingsEnvironment& environment, Settings& settings, const SettingsWindowValues& window);

}  // namespace vantor::settings
