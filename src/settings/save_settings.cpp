// Every key, every time, in the order of a new file; one key that cannot be stored does not stop the others.
#include "settings/save_settings.h"

#include "settings/setting_number.h"
#include "settings/settings_file.h"
#include "settings/settings_keys.h"

namespace vantor::settings {

bool SaveSettings(const SettingsEnvironment& environment, Settings& settings, const SettingsWindowValues& window) {
  SettingsFile file(environment.files, environment.codec, LocateSettingsFile(environment));
  bool allStored = true;
  const auto number = [&](std::string_view key, std::int32_t value) {
    allStored = file.Write(key, FormatSettingNumber(value)) && allStored;
  };
  const auto text = [&](std::string_view key, const std::string& value) {
    allStored = file.Write(key, value) && allStored;
  };

  number(kKeyImageOrder, settings.ImageOrder);
  number(kKeyImageSize, settings.ImageSize);
  number(kKeyInterval, window.intervalScrollValue);
  number(kKeyBackColor, window.colorSampleColor);
  settings.ImageFolder = window.folderCaption;
  text(kKeyImageFolder, settings.ImageFolder);
  for (int kind = 0; kind < 4; ++kind) number(ImageKindKey(kind), settings.ImageKind[kind]);
  number(kKeyBgmKind, settings.BgmKind);
  ApplyTrackBoxText(window.trackBoxText, settings.BgmRepeat);
  number(kKeyBgmRepeat, settings.BgmRepeat);
  text(kKeyBgmFile, settings.BgmFile);
  for (int effect = 1; effect <= 16; ++effect)
    allStored = file.Write(EffectOnKey(effect), FormatSwitchNumber(settings.EffectOn[effect])) && allStored;
  number(kKeyEffectMode, settings.EffectMode);

  return file.Save() && allStored;
}

}  // namespace vantor::settings
