// Writing every key of the settings file when the user confirms the settings window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "settings/settings.h"
#include "settings/settings_environment.h"
#include "settings/settings_file.h"

namespace vantor::settings {

// The values that are written from the settings window's controls rather than from the record.
struct SettingsWindowValues {
  std::int16_t intervalScrollValue = 0;  // the interval scroll bar's position
  std::int32_t colorSampleColor = 0;     // the colour sample label's background, 0x00BBGGRR
  std::string folderCaption;             // the folder label's caption (UTF-8)
  std::string trackBoxText;              // the text of the CD track box (UTF-8)
};

// What a save did: whether the file was replaced, and which keys kept their old value because
// their value (a path with a character code page 932 lacks) cannot be stored.
struct SaveOutcome {
  SaveFailure failure = SaveFailure::None;
  std::vector<std::string> keysNotStored;  // UTF-8 key names, in the file's order
  bool Saved() const { return failure == SaveFailure::None && keysNotStored.empty(); }
};

// Sets `ImageFolder` from the folder caption and `BgmRepeat` from the track box, then writes every
// key, in the file's order, and replaces the file in one step. A key whose value cannot be stored
// keeps the value it had; the other keys are written all the same.
SaveOutcome SaveSettings(const SettingsEnvironment& environment, Settings& settings, const SettingsWindowValues& window);

}  // namespace vantor::settings
