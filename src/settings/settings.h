// The program-wide settings record. It starts at zero values and empty texts; LoadSettings gives
// every field its value (or its default) once per process.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "catalogue/picture_kind.h"

namespace vantor::settings {

struct Settings {
  std::int16_t ImageOrder = 0;   // 0 sequential, other values random
  std::int16_t ImageSize = 0;    // 0 own size, other values fitted to the screen
  std::int16_t Interval = 0;     // seconds each picture stays
  std::int32_t BackColor = 0;    // 0x00BBGGRR
  std::string ImageFolder;       // UTF-8
  catalogue::ImageKinds ImageKind{};  // BMP, GIF, JPEG, WMF, PNG, TIFF, WebP, HEIF; in use when exactly 1
  std::int16_t BgmKind = 0;      // 0 none, 1 audio CD, 2 music file
  std::int16_t BgmRepeat = 0;    // CD track to repeat, 0 the whole disc
  std::string BgmFile;           // UTF-8
  std::array<std::int16_t, 17> EffectOn{};   // indices 1..16; index 0 unused
  std::int16_t EffectMode = 0;   // 0 selected in turn, 1 selected at random, 2 all at random
  std::string BgmFolder;         // derived, never written to the file
};

}  // namespace vantor::settings
