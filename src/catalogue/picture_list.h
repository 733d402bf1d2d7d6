// The picture list and one cycle's order. Both are 1-based as the rest of the program counts
// them: entry 0 exists and is never used.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vantor::catalogue {

constexpr int kMaxImageCount = 32767;

struct PictureList {
  std::vector<std::string> ImageFiles{std::string()};  // full paths (UTF-8) at 1..ImageCount
  std::int16_t ImageCount = 0;
};

using ImageSequence = std::vector<std::int16_t>;  // picture numbers at 1..ImageCount

}  // namespace vantor::catalogue
