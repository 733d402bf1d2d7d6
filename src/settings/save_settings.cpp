// Every key, every time, in the order of a new file; one key that cannot be stored does not stop the others.
#include "settings/save_settings.h"

#include "settings/setting_number.h"
#include "settings/settings_file.h"
#include "settings/settings_keys.h"

namespace vantor::settings {

// Queues every key as text in a SettingsFile and then replaces the file with one Save at the end.
// A refused Write only adds its key to the outcome, and a failure of Save itself is reported
// separately.
SaveOutcome SaveSettings(const SettingsEnvironment& environment, Settings& settings, const SettingsWindowValues& window) {
  SettingsFile file(environment.files, environment.codec, LocateSettingsFile(environment));
  SaveOutcome outcome;
  const auto text = [&](std::string_view key, const std::string& value) {
    if (!file.Write(key, value)) outcome.keysNotStored.emplace_back(key);
  };
  const auto number = [&](std::string_view key, std::int32_t value) { text(key, FormatSettingNumber(value)); };

  number(kKeyImageOrder, settings.ImageOrder);
  number(kKeyImageSize, settings.ImageSize);
  // The interval and the colour go from the window to the file only; the record's Interval and
  // BackColor keep their loaded values.
  number(kKeyInterval, window.intervalScrollValue);
  number(kKeyBackColor, window.colorSampleColor);
  settings.ImageFolder = window.folderCaption;
  text(kKeyImageFolder, settings.ImageFolder);
  for (int kind = 0; kind < catalogue::kImageKindCount; ++kind) number(ImageKindKey(kind), settings.ImageKind[kind]);
  number(kKeyBgmKind, settings.BgmKind);
  // Must run before the next write. A text such as "40000" does not fit 16 bits, so the earlier
  // track is written again.
  ApplyTrackBoxText(window.trackBoxText, settings.BgmRepeat);
  number(kKeyBgmRepeat, settings.BgmRepeat);
  text(kKeyBgmFile, settings.BgmFile);
  for (int effect = 1; effect <= 16; ++effect)
    text(EffectOnKey(effect), FormatSwitchNumber(settings.EffectOn[effect]));
  number(kKeyEffectMode, settings.EffectMode);

  outcome.failure = file.Save();
  return outcome;
}

}  // namespace vantor::settings
