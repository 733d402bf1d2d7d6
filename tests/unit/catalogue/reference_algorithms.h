// The quadratic algorithms the fast ones must agree with: the exchange sort over 16-bit
// character codes and the random order that scans the used flags. Shared by tests and benchmarks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/picture_list.h"
#include "platform/clock.h"
#include "platform/program_random.h"

namespace vantor::reference {

// UTF-8 to UTF-16 code units (input assumed well-formed).
inline std::u16string Utf16Of(std::string_view utf8) {
  std::u16string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    std::uint32_t cp = b;
    std::size_t len = 1;
    if (b >= 0xF0) cp = b & 0x07, len = 4;
    else if (b >= 0xE0) cp = b & 0x0F, len = 3;
    else if (b >= 0xC0) cp = b & 0x1F, len = 2;
    for (std::size_t k = 1; k < len && i + k < utf8.size(); ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
    i += len;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

// For i, for j > i: exchange when key(i) >= key(j).
inline void ExchangeSortImageFiles(catalogue::PictureList& pictures) {
  const int n = pictures.ImageCount;
  std::vector<std::u16string> keys(static_cast<std::size_t>(n) + 1);
  for (int i = 1; i <= n; ++i) keys[i] = Utf16Of(pictures.ImageFiles[i]);
  std::vector<int> order(static_cast<std::size_t>(n) + 1);
  for (int i = 1; i <= n; ++i) order[i] = i;
  for (int i = 1; i <= n; ++i)
    for (int j = i + 1; j <= n; ++j)
      if (keys[order[i]] >= keys[order[j]]) std::swap(order[i], order[j]);
  catalogue::PackedPaths sorted{std::string_view()};
  for (int i = 1; i <= n; ++i) sorted.push_back(pictures.ImageFiles[order[i]]);
  for (std::size_t i = sorted.size(); i < pictures.ImageFiles.size(); ++i) sorted.push_back(pictures.ImageFiles[i]);
  pictures.ImageFiles = std::move(sorted);
}

// Reseed, draw, then count clear flags up to the pick-th one.
inline void FlagScanImageOrder(std::int32_t imageCount, catalogue::ImageSequence& sequence,
                               platform::ProgramRandom& random, platform::Clock& clock) {
  std::vector<char> used(static_cast<std::size_t>(imageCount) + 1, 0);
  int placed = 0;
  for (int remaining = imageCount; remaining > 0; --remaining) {
    random.Reseed(clock.SecondsSinceMidnight());
    const float r = random.Next();
    const int pick = static_cast<int>(r * static_cast<float>(remaining)) + 1;
    int seen = 0;
    for (int i = 1; i <= imageCount; ++i) {
      if (used[i]) continue;
      if (++seen == pick) {
        used[i] = 1;
        sequence[++placed] = i;
        break;
      }
    }
  }
}

}  // namespace vantor::reference
