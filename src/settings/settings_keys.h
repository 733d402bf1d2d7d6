// The names in the settings file: its one section and every key, in the order a new file lists them.
#pragma once

#include <string>
#include <vector>

#include "catalogue/picture_kind.h"

namespace vantor::settings {

inline constexpr const char* kSettingsSection = "Section";
inline constexpr const char* kSettingsFileName = "ヴァントール.ini";
inline constexpr const char* kAppDataSubfolder = "ヴァントール";
// What the last picture walk found, kept beside the settings file that saving writes.
inline constexpr const char* kPictureListFileName = "ヴァントール.list";

inline constexpr const char* kKeyImageOrder = "画像ﾁｪﾝｼﾞ";
inline constexpr const char* kKeyImageSize = "画像のｻｲｽﾞ";
inline constexpr const char* kKeyInterval = "ｲﾝﾀｰﾊﾞﾙ";
inline constexpr const char* kKeyBackColor = "背景色";
inline constexpr const char* kKeyImageFolder = "画像のﾌｫﾙﾀﾞ";
inline constexpr const char* kKeyBgmKind = "BGM区分";
inline constexpr const char* kKeyBgmRepeat = "BGMﾘﾋﾟｰﾄ";
inline constexpr const char* kKeyBgmFile = "BGMﾌｧｲﾙ";
inline constexpr const char* kKeyEffectMode = "処理形態";

// 画像種類_0 to 画像種類_7.
inline std::string ImageKindKey(int kind) { return "画像種類_" + std::to_string(kind); }
// Effect_01 to Effect_16.
inline std::string EffectOnKey(int effect) {
  return std::string("Effect_") + (effect < 10 ? "0" : "") + std::to_string(effect);
}

// Every key, in the order of a new file.
inline std::vector<std::string> AllSettingKeys() {
  std::vector<std::string> keys = {kKeyImageOrder, kKeyImageSize, kKeyInterval, kKeyBackColor, kKeyImageFolder};
  for (int kind = 0; kind < catalogue::kImageKindCount; ++kind) keys.push_back(ImageKindKey(kind));
  keys.insert(keys.end(), {kKeyBgmKind, kKeyBgmRepeat, kKeyBgmFile});
  for (int effect = 1; effect <= 16; ++effect) keys.push_back(EffectOnKey(effect));
  keys.push_back(kKeyEffectMode);
  return keys;
}

}  // namespace vantor::settings
