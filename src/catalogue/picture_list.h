// The picture list and one cycle's order. Both are 1-based as the rest of the program counts
// them: entry 0 exists and is never used. They hold as many pictures as memory does: a picture
// costs its path's bytes and a few bytes more (packed_paths.h), four in the order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "catalogue/packed_paths.h"

namespace vantor::catalogue {

// Picture numbers stay below this bit, which the walk's folder order uses as a mark.
constexpr std::int32_t kMostPictures = 0x7FFFFFFF;

struct PictureList {
  PackedPaths ImageFiles{std::string_view()};  // full paths (UTF-8) at 1..ImageCount
  std::int32_t ImageCount = 0;
};

using ImageSequence = std::vector<std::int32_t>;  // picture numbers at 1..ImageCount

}  // namespace vantor::catalogue
