// The names in the settings file: its one section and every key, in the order a new file lists them.
#pragma once

#include <string>

namespace vantor::settings {

inline constexpr const char* kSettingsSection = "Section";
inline constexpr const char* kSettingsFileName = "ヴァントール.ini";
inline constexpr const char* kAppDataSubfolder = "ヴァントール";

inline constexpr const char* kKeyImageOrder = "画像ﾁｪﾝｼﾞ";
inline constexpr const char* kKeyImageSize = "画像のｻｲｽﾞ";
inline constexpr const char* kKeyInterval = "ｲﾝﾀｰﾊﾞﾙ";
inline constexpr const char* kKeyBackColor = "背景色";
inline constexpr const char* kKeyImageFolder = "画像のﾌｫﾙﾀﾞ";
inline constexpr const char* kKeyBgmKind = "BGM区分";
inline constexpr const char* kKeyBgmRepeat = "BGMﾘﾋﾟｰﾄ";
inline constexpr const char* kKeyBgmFile = "BGMﾌｧｲﾙ";
inline constexpr const char* kKeyEffectMode = "処理形態";

// 画像種類_0 to 画像種類_3.
inline std::string ImageKindKey(int kind) { return "画像種類_" + std::to_string(kind); }
// Effect_01 to Effect_16.
inline std::string EffectOnKey(int effect) {
  return std::string("Effect_") + (effect < 10 ? "0" : "") + std::to_string(effect);
}

}  // namespace vantor::settings
